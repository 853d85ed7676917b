// The puzzle's JSON form: the body the page posts, and the text the print
// page receives.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "record/puzzle.h"
#include "record/puzzle_set.h"

namespace velorin {

// The largest body prefix in which a posted puzzle must end.
inline constexpr size_t kPuzzleLimit = 65536;
// The same for a class set, the most that the routes read of a body.
inline constexpr size_t kSetLimit = 1048576;

// Reads the first JSON value of a body (read through kPuzzleLimit) as a
// valid Puzzle; whatever follows that value is ignored. nullopt stands for
// the one error, kInvalidPuzzle.
std::optional<Puzzle> readPuzzle(std::string_view body);

// Reads a posted body, read through kSetLimit: a set when its first
// character other than JSON's white space is "[", whose array must end
// within kSetLimit bytes; else a single puzzle as readPuzzle reads it,
// within the first kPuzzleLimit bytes. nullopt stands for kInvalidPuzzle.
std::optional<PuzzleSet> readPuzzles(std::string_view body);

// Compact JSON with all seven keys in order; lists the body lacked are null.
// Then "label", "message", "clues", "mask", "large", "perPage", "hideLevel",
// "pointedWords" and "nameLine", in that order, each only when given.
std::string wireJson(const Puzzle& puzzle);

// A set as the array of its versions' wire forms; a set posted as one
// object as that object.
std::string wireJson(const PuzzleSet& set);

// The pieces of the wire form that other writers of a record share: the
// places as a JSON array, and ",\"label\":…", ",\"message\":…",
// ",\"clues\":…", ",\"mask\":…", ",\"large\":…", ",\"perPage\":…",
// ",\"hideLevel\":…", ",\"pointedWords\":…" and ",\"nameLine\":…" in
// that order, each only when given.
void appendPlaces(std::string& out, const std::vector<Place>& places);
void appendGivenMembers(std::string& out, const Puzzle& p);

}  // namespace velorin

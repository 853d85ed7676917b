// The rules that the page and the program both hold to, in one table. The program's build reads
// this file too (cmake/rules.cmake) and writes the table into a C++ header, and fills the studio
// form's limits from it (cmake/pages.cmake), so that what the page offers and what the program
// accepts cannot drift apart. The table is JSON (keys in quotes, no comments inside it), so that
// the build can read it.
export const RULES = {
  "levels": { "easy": "קלה", "medium": "בינונית", "hard": "קשה" },
  "mostVersions": 40,
  "largeMostSize": 10,
  "perPageMostSize": { "2": 16, "4": 12 },
  "messageMostLetters": 120,
  "clueMostLetters": 60
};

// Saving the puzzle as a Word document, a PDF or a page to solve it on a
// screen, and opening saved files.
#include <cstdio>

#include "docx/build_docx.h"
#include "json/first_value.h"
#include "json/json_text.h"
#include "json/members.h"
#include "platform/platform.h"
#include "record/file_name.h"
#include "record/wire.h"
#include "server/address.h"
#include "server/open_target.h"
#include "server/operations.h"
#include "server/replies.h"
#include "server/unique_path.h"
#include "solve/solve_file.h"

namespace velorin {
namespace {

const char* const kFolderError = "לא הצלחנו ליצור את התיקייה ";
const char* const kSaveError = "לא הצלחנו לשמור את הקובץ. אולי הוא פתוח בתוכנה אחרת?";
const char* const kPdfError =
    "לא הצלחנו ליצור PDF. אפשר להשתמש בכפתור ההדפסה ולבחור \"שמירה כ-PDF\".";
// After the system's own advice for a folder that takes no new file: the
// print dialog's PDF saving can still go elsewhere.
const char* const kRefusedWayOut = "או להשתמש בכפתור ההדפסה, לבחור \"שמירה כ-PDF\" ולשמור במקום אחר. התיקייה: ";
const size_t kOpenLimit = 4096;

// The message for a name that could not be had: the folder refused, or
// every name was taken.
std::string noNameError(const FreePath& free, const std::string& folder, const char* taken) {
  return free.refused ? platform::refusedFolderAdvice() + kRefusedWayOut + folder : std::string(taken);
}

// Removes a reserved name that a failed save left empty.
void dropEmpty(const std::string& path) {
  if (platform::fileSize(path) == 0u) platform::removeFile(path);
}

// Writes bytes under a free name made of `name` (the base name, without the
// extension) and `extension`.
std::string saveNew(const std::string& folder, const std::string& name, const char* extension,
                    std::string_view bytes, std::string& path) {
  const FreePath free = uniquePath(folder, name, extension);
  path = free.path;
  if (path.empty()) return noNameError(free, folder, kSaveError);
  if (!platform::writeFile(path, bytes).empty()) {
    // Our own new file, half written: nothing of the user's is lost by removing it.
    platform::removeFile(path);
    return kSaveError;
  }
  return "";
}

std::string saveDocx(const PuzzleSet& set, const std::string& folder, const std::string& name,
                     std::string& path) {
  DocxResult docx = buildDocx(set, name);
  if (docx.error) return *docx.error;
  return saveNew(folder, name, ".docx", docx.bytes, path);
}

// The browser prints the puzzle stored in app.
std::string savePdf(const App& app, const std::string& folder, const std::string& name, std::string& path) {
  const FreePath free = uniquePath(folder, name, ".pdf");
  path = free.path;
  if (path.empty()) return noNameError(free, folder, kPdfError);
  if (!platform::makePDF(address::baseUrl() + "print?k=" + app.token, path).empty()) {
    dropEmpty(path);
    return kPdfError;
  }
  return "";
}

}  // namespace

Operation saveFileOperation(App& app, const std::string& kind) {
  // PDF exports run one at a time: the browser prints whatever puzzle is
  // stored when it loads the print page, so each export keeps its own
  // puzzle stored until its browser has finished.
  static std::mutex exporting;
  return [&app, kind](Reply& out, const Request& request) {
    Body body = request.readBody(kSetLimit);
    std::optional<PuzzleSet> read = readPuzzles(body.bytes);
    if (!read) return std::string(kInvalidPuzzle);
    body = Body{};  // up to 1 MiB, no longer needed while the browser prints
    auto set = std::make_shared<const PuzzleSet>(std::move(*read));

    std::unique_lock<std::mutex> turn(exporting, std::defer_lock);
    if (kind == "pdf") turn.lock();
    {
      std::lock_guard lock(app.mu);
      app.last = set;
    }
    const std::string folder = platform::outputDir();
    if (!platform::createFolders(folder)) return kFolderError + folder;

    const std::string name = fileName(*set);
    std::string path;
    std::string error;
    if (kind == "pdf") error = savePdf(app, folder, name, path);
    else if (kind == "html") error = saveNew(folder, name, ".html", solveFile(*set), path);
    else error = saveDocx(*set, folder, name, path);
    if (!error.empty()) return error;
    reply(out, json::object({{"name", json::quoted(platform::baseName(path))}, {"path", json::quoted(path)}}));
    return std::string();
  };
}

Operation openOperation() {
  return [](Reply& out, const Request& request) {
    Body body = request.readBody(kOpenLimit);
    json::FirstValue value = json::firstValue(body.bytes, body.truncated);
    std::string received;
    if (value.error.empty()) received = json::textMember(value.raw, "path").value_or("");
    const std::string root = platform::outputDir();
    const std::optional<std::string> target = openTarget(root, received);
    if (!target) return std::string("forbidden");
    platform::createFolders(platform::cleanPath(root));
    platform::openPath(*target);
    reply(out, "true");
    return std::string();
  };
}

}  // namespace velorin

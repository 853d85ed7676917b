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
#include "server/export_line.h"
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
const char* const kBusyError = "יש כבר כמה קובצי PDF בהכנה. כדאי לחכות שיסתיימו ולנסות שוב.";
// When the shell could not open what was asked (no program for that kind
// of file, a file moved away since it was saved): where to find it instead.
const char* const kOpenFileError =
    "לא הצלחנו לפתוח את הקובץ. אפשר לפתוח אותו בעצמכם מהתיקייה \"תפזורות\" שבתוך \"מסמכים\".";
const char* const kOpenFolderError =
    "לא הצלחנו לפתוח את התיקייה. אפשר לפתוח אותה בעצמכם: התיקייה \"תפזורות\" נמצאת בתוך \"מסמכים\".";
const size_t kOpenLimit = 4096;
// Exports that may wait while one runs.
const size_t kWaitingExports = 4;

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

// The record stands in app.printing under a key of its own for as long as
// its browser runs: the print address carries that key, not the token, so
// the page prints this record and no other, and the token never stands on
// a command line.
class Printing {
 public:
  Printing(App& app, std::shared_ptr<const PuzzleSet> set) : app_(app), key_(newToken()) {
    std::lock_guard lock(app_.mu);
    app_.printing.emplace_back(key_, std::move(set));
  }
  ~Printing() {
    std::lock_guard lock(app_.mu);
    std::erase_if(app_.printing, [this](const auto& entry) { return entry.first == key_; });
    // The idle watchdog's time starts again, so the reply still goes out.
    app_.ping = std::chrono::steady_clock::now();
  }
  Printing(const Printing&) = delete;
  Printing& operator=(const Printing&) = delete;
  const std::string& key() const { return key_; }

 private:
  App& app_;
  const std::string key_;
};

std::string savePdf(App& app, std::shared_ptr<const PuzzleSet> set, const std::string& folder,
                    const std::string& name, std::string& path) {
  const FreePath free = uniquePath(folder, name, ".pdf");
  path = free.path;
  if (path.empty()) return noNameError(free, folder, kPdfError);
  Printing printing(app, std::move(set));
  if (!platform::makePDF(address::baseUrl() + "print?k=" + printing.key(), path).empty()) {
    dropEmpty(path);
    return kPdfError;
  }
  return "";
}

}  // namespace

Operation saveFileOperation(App& app, const std::string& kind) {
  static ExportLine exports(kWaitingExports);
  return [&app, kind](Reply& out, const Request& request) {
    Body body = request.readBody(kSetLimit);
    std::optional<PuzzleSet> read = readPuzzles(body.bytes);
    if (!read) return std::string(kInvalidPuzzle);
    body = Body{};  // up to 1 MiB, no longer needed while the browser prints
    auto set = std::make_shared<const PuzzleSet>(std::move(*read));

    {
      std::lock_guard lock(app.mu);
      app.last = set;
    }
    std::optional<std::unique_lock<std::mutex>> turn;
    if (kind == "pdf") {
      turn = exports.join();
      if (!turn) return std::string(kBusyError);
      // Nobody waits for this one any more: it is not started.
      if (request.clientGone()) return std::string(kPdfError);
    }
    const std::string folder = platform::outputDir();
    if (!platform::createFolders(folder)) return kFolderError + folder;

    const std::string name =
        fileName(*set, platform::namesCountUtf16() ? NameUnits::utf16Units : NameUnits::utf8Bytes);
    std::string path;
    std::string error;
    if (kind == "pdf") error = savePdf(app, set, folder, name, path);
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
    const std::string folder = platform::cleanPath(root);
    platform::createFolders(folder);
    // Below the folder the page opens only the files it saved.
    if (!platform::openPath(*target)) return std::string(*target == folder ? kOpenFolderError : kOpenFileError);
    reply(out, "true");
    return std::string();
  };
}

}  // namespace velorin

// The browser on every platform: the app window's and the PDF print's
// command lines, and the export's steps around the platform's own way of
// starting, waiting for and killing a process.
#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/platform.h"
#include "platform/primitives.h"

namespace velorin::platform {
namespace {

// The browser's own PDF of a page is never this small; less is a failure.
constexpr std::uintmax_t kSmallestPdf = 1000;
constexpr std::chrono::seconds kPrintLimit(60);

std::vector<std::string> withSandboxRule(std::vector<std::string> args) {
  if (runsAsRoot()) args.insert(args.begin(), "--no-sandbox");
  return args;
}

// Each kind of run keeps a profile of its own under dataDir().
std::vector<std::string> windowArguments(const std::string& url) {
  return withSandboxRule({"--app=" + url, "--user-data-dir=" + joinPath(dataDir(), "window"),
                          "--no-first-run", "--no-default-browser-check",
                          "--disable-features=Translate", "--window-size=1280,860"});
}

std::vector<std::string> printArguments(const std::string& url, const std::string& pdf) {
  return withSandboxRule({"--headless=new", "--disable-gpu", "--no-first-run", "--no-pdf-header-footer",
                          "--user-data-dir=" + joinPath(dataDir(), "pdf"), "--virtual-time-budget=4000",
                          "--print-to-pdf=" + pdf, url});
}

}  // namespace

void openApp(const std::string& url) {
  const std::string browser = browserPath();
  if (!browser.empty() && startDetached(browser, windowArguments(url))) return;
  openPath(url);
}

std::string makePDF(const std::string& url, const std::string& target) {
  const std::string browser = browserPath();
  if (browser.empty()) return "no browser";
  // The browser writes beside the target; only a whole PDF takes its name.
  const std::string part = target + ".part";
  // Whatever stands there (a link, a left-over) is not written through.
  removeFile(part);
  std::string error;
  const std::unique_ptr<WatchedProcess> run = startWatched(browser, printArguments(url, part), error);
  if (!run) return error;
  if (!run->waitFor(kPrintLimit)) {
    run->kill();
    return "timeout";  // what it wrote stays under the .part name
  }
  const std::optional<std::uintmax_t> size = fileSize(part);
  if (!size || *size < kSmallestPdf) {
    removeFile(part);
    return "no pdf";
  }
  error = moveIntoPlace(part, target);
  if (!error.empty()) removeFile(part);  // no half-saved file stays behind
  return error;
}

}  // namespace velorin::platform

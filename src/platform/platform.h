// The seam between the program and the operating system: finding the
// browser, opening windows and paths, the user's folders, random bytes and
// the PDF export. One implementation file per platform sits behind it.
#pragma once
#include <string>

namespace velorin::platform {

// Full path of the browser that shows the app window and prints PDFs,
// or "" when none is installed.
std::string edgePath();

// Folder for the browser profiles ("window", "pdf"); never created here.
std::string dataDir();

// Folder that holds the settings file's folder "Velorin".
std::string configDir();

// Full path of the puzzles folder; never created here.
std::string outputDir();

// Shows url in an app window of the browser, or with the default handler
// when there is no browser. Never reports failure.
void openApp(const std::string& url);

// Opens a file, folder or URL with the user's default program.
void openPath(const std::string& target);

// Fills the buffer from the system's cryptographic random source; false
// when the source cannot deliver.
bool secureRandom(unsigned char* buffer, std::size_t size);

// Has the browser print url into a PDF at target; "" on success, else an
// error text (which the caller replaces with its own message).
std::string makePDF(const std::string& url, const std::string& target);

// Socket options for the service's listener: a second listener on the same
// address and port must fail to bind while this one serves.
void setListenerOptions(long long socket);

// Creates an empty file at path unless anything is there already; false
// when it exists or cannot be created. No two callers get the same path.
bool createNew(const std::string& path);

// Joins two path parts with the platform's separator.
std::string joinPath(const std::string& folder, const std::string& name);

// Cleans a path lexically by the platform's rules (separators, ".", "..");
// nothing is looked up on disk. "" becomes ".".
std::string cleanPath(const std::string& path);

// The cleaned path without its last element.
std::string parentPath(const std::string& path);

}  // namespace velorin::platform

// The seam between the program and the operating system: finding the
// browser, opening windows and paths, the user's folders, files, random
// bytes and the PDF export. One implementation file per platform sits
// behind it, with the platform-free files that every platform shares.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velorin::platform {

// Full path of the browser that shows the app window and prints PDFs
// (Microsoft Edge on Windows, a Chromium-family browser elsewhere), or ""
// when none is installed.
std::string browserPath();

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
// error text (which the caller replaces with its own message). When the
// finished PDF cannot be moved into place, its temporary file is removed.
std::string makePDF(const std::string& url, const std::string& target);

// Socket options for the service's listener: a second listener on the same
// address and port must fail to bind while this one serves.
void setListenerOptions(long long socket);

// What createNew found: the file made, the name taken by something already
// there, or the folder refusing a new file (no permission, a read-only
// disk, Windows' controlled folder access, ...).
enum class NewFile { created, taken, refused };

// Creates an empty file at path unless anything is there already. No two
// callers get the same path. Files made by the program have mode 0644 and
// folders 0755, whatever the umask, where the platform has modes.
NewFile createNew(const std::string& path);

// For the message that a folder refused a new file: in Hebrew, what stopped
// Velorin on this system and what the user may allow, ending in ", " before
// the other ways out that the caller adds.
std::string refusedFolderAdvice();

// Creates a folder with all its missing parents; true when it is there
// afterwards (also when it was there before).
bool createFolders(const std::string& path);

// The whole content of a file; nullopt when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

// Writes bytes as the whole content of a file, made or cut to size, and
// flushes them to disk. "" on success, else an error text.
std::string writeFile(const std::string& path, std::string_view bytes);

// Replaces a file's content in one step: the bytes go to path + ".tmp",
// which is flushed to disk and then renamed over path, and the rename is
// flushed too. After a crash or a power cut the file holds the old bytes or
// the new ones, never a part. A failure leaves the file as it was and no
// temporary file. "" on success, else an error text.
std::string replaceFile(const std::string& path, std::string_view bytes);

// The size of the regular file at path, in bytes; nullopt when there is
// none (or it cannot be asked).
std::optional<std::uintmax_t> fileSize(const std::string& path);

// Removes a file; false when it was not there or could not be removed.
bool removeFile(const std::string& path);

// Joins two path parts with the platform's separator.
std::string joinPath(const std::string& folder, const std::string& name);

// Cleans a path lexically by the platform's rules (separators, ".", "..");
// nothing is looked up on disk. "" becomes ".".
std::string cleanPath(const std::string& path);

// The cleaned path without its last element.
std::string parentPath(const std::string& path);

// The last element of a path, as it stands: the file's own name.
std::string baseName(const std::string& path);

}  // namespace velorin::platform

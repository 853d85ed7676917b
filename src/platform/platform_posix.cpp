// The platform seam on Linux and other POSIX systems: Chromium-family
// browsers stand in for Edge, xdg-open for the shell, XDG folders for the
// Windows known folders.
#include "platform/platform.h"

#include "platform/clean_path.h"
#include "platform/primitives.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/random.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

extern char** environ;

namespace velorin::platform {
namespace {

std::string env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string tempDir() {
  std::string dir = env("TMPDIR");
  return dir.empty() ? "/tmp" : dir;
}

// $primary, else $HOME/fallback, else the temporary folder.
std::string userFolder(const char* primary, const char* fallback) {
  std::string dir = env(primary);
  if (!dir.empty()) return dir;
  std::string home = env("HOME");
  return home.empty() ? tempDir() : joinPath(home, fallback);
}

// The first executable called `name` on PATH, or "".
std::string findOnPath(const std::string& name) {
  std::string path = env("PATH");
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    std::string dir = path.substr(start, end - start);
    std::string candidate = joinPath(dir.empty() ? "." : dir, name);
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// Starts program with args from an argument vector, never through a shell.
// The child leads a process group of its own, so that a kill reaches the
// helpers it starts. Returns the pid, or -1 with the error in `error`.
pid_t start(const std::string& program, const std::vector<std::string>& args, std::string* error) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attr, 0);
  // The service's sockets are not marked close-on-exec: without this a
  // viewer or browser that outlives us would keep the port and the
  // clients' connections open.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
  pid_t pid = -1;
  int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    if (error) *error = "start " + program + ": " + std::strerror(rc);
    return -1;
  }
  return pid;
}

// A browser run that the PDF export waits for. The waiter reaps the
// process and drops its one message into a slot that never blocks it, so
// it ends with the process even after a time-out.
class PosixProcess : public WatchedProcess {
 public:
  explicit PosixProcess(pid_t pid) : pid_(pid), slot_(std::make_shared<Slot>()) {
    std::thread([pid, slot = slot_] {
      ::waitpid(pid, nullptr, 0);
      std::lock_guard lock(slot->mu);
      slot->ended = true;
      slot->cv.notify_one();
    }).detach();
  }

  bool waitFor(std::chrono::seconds limit) override {
    std::unique_lock lock(slot_->mu);
    return slot_->cv.wait_for(lock, limit, [&] { return slot_->ended; });
  }

  // The whole process group: the browser and the helpers it started.
  void kill() override { ::kill(-pid_, SIGKILL); }

 private:
  struct Slot {
    std::mutex mu;
    std::condition_variable cv;
    bool ended = false;
  };
  pid_t pid_;
  std::shared_ptr<Slot> slot_;
};

}  // namespace

bool runsAsRoot() { return ::geteuid() == 0; }

// A detached waiter reaps the program so that it never lingers as a zombie.
bool startDetached(const std::string& program, const std::vector<std::string>& args) {
  pid_t pid = start(program, args, nullptr);
  if (pid < 0) return false;
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
  return true;
}

std::unique_ptr<WatchedProcess> startWatched(const std::string& program,
                                             const std::vector<std::string>& args, std::string& error) {
  pid_t pid = start(program, args, &error);
  if (pid < 0) return nullptr;
  return std::make_unique<PosixProcess>(pid);
}

std::string moveIntoPlace(const std::string& from, const std::string& to) {
  // Only a regular file of its own takes the name: never what a link planted
  // there points at, whose mode the chmod would change too.
  int fd = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    return "not a file: " + from;
  }
  ::fchmod(fd, 0644);  // a browser's own files follow the umask
  ::close(fd);
  ::unlink(to.c_str());
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return "rename " + from + " " + to + ": " + std::strerror(errno);
  }
  return "";
}

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string cleanPath(const std::string& path) { return cleanPath(path, kPosixPaths); }

std::string parentPath(const std::string& path) { return parentPath(path, kPosixPaths); }

std::string baseName(const std::string& path) { return baseName(path, kPosixPaths); }

std::string browserPath() {
  for (const char* name : {"microsoft-edge", "microsoft-edge-stable", "google-chrome",
                           "google-chrome-stable", "chromium", "chromium-browser"}) {
    std::string path = findOnPath(name);
    if (!path.empty()) return path;
  }
  return "";
}

std::string dataDir() { return joinPath(userFolder("XDG_CACHE_HOME", ".cache"), "Velorin"); }

std::string configDir() { return userFolder("XDG_CONFIG_HOME", ".config"); }

std::string outputDir() {
  // The Documents folder that the desktop names in user-dirs.dirs, with
  // $HOME expanded; else ~/Documents.
  std::string home = env("HOME");
  std::string documents;
  std::ifstream dirs(joinPath(configDir(), "user-dirs.dirs"));
  for (std::string line; std::getline(dirs, line);) {
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (!value.empty() && value.front() == '/') documents = value;
  }
  if (documents.empty()) documents = joinPath(home, "Documents");
  return joinPath(documents, "תפזורות");
}

// Only the start is known here: what the opener then makes of the target
// is its own affair, and waiting for it could take as long as it likes.
bool openPath(const std::string& target) {
#ifdef __APPLE__
  const char* opener = "open";
#else
  const char* opener = "xdg-open";
#endif
  std::string program = findOnPath(opener);
  return !program.empty() && startDetached(program, {target});
}

bool secureRandom(unsigned char* buffer, std::size_t size) {
  while (size > 0) {
    ssize_t got = ::getrandom(buffer, size, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    buffer += got;
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

NewFile createNew(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? NewFile::taken : NewFile::refused;
  ::fchmod(fd, 0644);  // whatever the umask
  ::close(fd);
  return NewFile::created;
}

std::string refusedFolderAdvice() {
  return "אין ל־Velorin הרשאה לשמור קבצים בתיקייה. אפשר לתת ל־Velorin הרשאת כתיבה בתיקייה, ";
}

bool createFolders(const std::string& path) {
  // Each missing folder from the top down; the umask narrows what mkdir
  // gives (or, at 0, widens it to the caller's mode), so the mode is set again.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    if (!folder.empty() && ::mkdir(folder.c_str(), 0755) == 0) ::chmod(folder.c_str(), 0755);
    if (end == std::string::npos) break;
  }
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::uintmax_t> fileSize(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::uintmax_t>(st.st_size);
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::optional<std::string> readFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string content;
  char buffer[16384];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ::close(fd);
      if (got < 0) return std::nullopt;
      return content;
    }
    content.append(buffer, static_cast<size_t>(got));
  }
}

std::string writeFile(const std::string& path, std::string_view bytes) {
  auto failed = [&](const char* step) { return std::string(step) + " " + path + ": " + std::strerror(errno); };
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed("open");
  ::fchmod(fd, 0644);
  while (!bytes.empty()) {
    ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      if (wrote == 0) errno = ENOSPC;
      std::string error = failed("write");
      ::close(fd);
      return error;
    }
    bytes.remove_prefix(static_cast<size_t>(wrote));
  }
  // On disk before we say it is saved; some file systems report a full
  // disk only here or at the close.
  if (::fsync(fd) != 0) {
    std::string error = failed("fsync");
    ::close(fd);
    return error;
  }
  if (::close(fd) != 0) return failed("close");
  return "";
}

std::string replaceFile(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".tmp";
  std::string error = writeFile(temporary, bytes);
  if (error.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) {
    error = "rename " + temporary + ": " + std::strerror(errno);
  }
  if (!error.empty()) {
    ::unlink(temporary.c_str());
    return error;
  }
  // The rename itself is on disk once the folder is.
  int folder = ::open(parentPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return "";
}

void setListenerOptions(long long socket) {
  // SO_REUSEADDR only lets us bind over connections left in TIME_WAIT; it
  // never lets two listeners share the port (SO_REUSEPORT would).
  int yes = 1;
  ::setsockopt(static_cast<int>(socket), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  // Replies go out as headers, then body; without this, a kept-alive client's
  // delayed acknowledgement holds every small reply back by about 40 ms.
  // Accepted connections inherit it from the listener.
  ::setsockopt(static_cast<int>(socket), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof(yes));
}

}  // namespace velorin::platform

namespace velorin::platform {
namespace {

// "0100007F:BACC" for 127.0.0.1:47820, as /proc/net/tcp writes an IPv4
// address (the four bytes as they lie in memory) and its port.
std::string tableAddress(const sockaddr_in& address) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X:%04X", static_cast<unsigned>(address.sin_addr.s_addr),
                static_cast<unsigned>(ntohs(address.sin_port)));
  return text;
}

// The same address as /proc/net/tcp6 writes it for an IPv6 socket that
// connected to an IPv4 address (::ffff:a.b.c.d).
std::string mappedTableAddress(const sockaddr_in& address) {
  char text[48];
  std::snprintf(text, sizeof text, "0000000000000000FFFF0000%08X:%04X",
                static_cast<unsigned>(address.sin_addr.s_addr), static_cast<unsigned>(ntohs(address.sin_port)));
  return text;
}

// The owner of the socket whose local end is `local` and remote end
// `remote` in a table of the kernel's (/proc/net/tcp's layout: number,
// local, remote, state, queues, timer, retransmits, uid, ...).
std::optional<uid_t> tableOwner(const char* table, const std::string& local, const std::string& remote) {
  std::ifstream in(table);
  std::string line;
  std::getline(in, line);  // the column names
  while (std::getline(in, line)) {
    char number[16], from[64], to[64], state[8], queues[40], timer[40], retransmits[16];
    unsigned long uid;
    if (std::sscanf(line.c_str(), "%15s %63s %63s %7s %39s %39s %15s %lu", number, from, to, state, queues, timer,
                    retransmits, &uid) != 8) {
      continue;
    }
    if (local == from && remote == to) return static_cast<uid_t>(uid);
  }
  return std::nullopt;
}

}  // namespace

// The peer's socket is the one whose local end is our remote end and whose
// remote end is our local end; the kernel's table names its owner.
bool peerIsSameUser(long long socket) {
#ifdef __linux__
  sockaddr_in ours{}, theirs{};
  socklen_t oursSize = sizeof ours, theirsSize = sizeof theirs;
  const int fd = static_cast<int>(socket);
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&ours), &oursSize) != 0 ||
      ::getpeername(fd, reinterpret_cast<sockaddr*>(&theirs), &theirsSize) != 0 || ours.sin_family != AF_INET ||
      theirs.sin_family != AF_INET) {
    return false;
  }
  std::optional<uid_t> owner = tableOwner("/proc/net/tcp", tableAddress(theirs), tableAddress(ours));
  if (!owner) owner = tableOwner("/proc/net/tcp6", mappedTableAddress(theirs), mappedTableAddress(ours));
  return owner && *owner == ::geteuid();
#else
  (void)socket;
  return true;  // no table of connections to ask: the token alone decides
#endif
}

bool namesCountUtf16() { return false; }

}  // namespace velorin::platform

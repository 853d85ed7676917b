// The platform seam on Windows: Microsoft Edge for the app window and the
// PDF export, the shell (ShellExecuteExW) for opening paths, the known
// Documents folder for the puzzles. Texts are UTF-8 throughout the program;
// they become UTF-16 only here, at the calls into the W functions, and file
// paths take the long-path prefix there when they need it.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// winsock2.h must come before windows.h.
#include <winsock2.h>
#include <windows.h>
#include <bcrypt.h>
#include <objbase.h>
#include <shellapi.h>
#include <iphlpapi.h>

#include "platform/platform.h"
#include "platform/clean_path.h"
#include "platform/connection_owner.h"
#include "platform/long_path.h"
#include "platform/primitives.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace velorin::platform {
namespace {

// UTF-8 to UTF-16 and back; a malformed sequence becomes U+FFFD rather than
// losing the whole text.
std::wstring widen(const std::string& text) {
  if (text.empty()) return {};
  int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string narrow(const wchar_t* text, std::size_t length) {
  if (length == 0) return {};
  int size = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

std::string narrow(const std::wstring& text) { return narrow(text.data(), text.size()); }

// A path for the file calls: UTF-16, and past the old limit of 260
// characters with the "\\?\" prefix.
std::wstring filePath(const std::string& path) { return widen(extendedPath(path)); }

// The system's text for an error code, without its line break.
std::string systemMessage(DWORD code) {
  wchar_t* buffer = nullptr;
  DWORD length = ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string message;
  if (length > 0 && buffer) {
    while (length > 0 && (buffer[length - 1] == L'\r' || buffer[length - 1] == L'\n' ||
                          buffer[length - 1] == L' ')) {
      --length;
    }
    message = narrow(buffer, length);
  }
  if (buffer) ::LocalFree(buffer);
  return message.empty() ? "error " + std::to_string(code) : message;
}

// The variable's value, or "" when it is unset; Windows matches the name
// without regard to letter case.
std::string env(const char* name) {
  std::wstring wname = widen(name);
  std::wstring value(256, L'\0');
  for (;;) {
    DWORD got = ::GetEnvironmentVariableW(wname.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (got == 0) return "";
    if (got < value.size()) {
      value.resize(got);
      return narrow(value);
    }
    value.resize(got);  // too small: got is the size needed, with the zero
  }
}

std::string tempDir() {
  std::wstring dir(MAX_PATH + 1, L'\0');
  for (;;) {
    DWORD got = ::GetTempPathW(static_cast<DWORD>(dir.size()), dir.data());
    if (got == 0) return "";
    if (got < dir.size()) {
      dir.resize(got);
      break;
    }
    dir.resize(got + 1);
  }
  return cleanPath(narrow(dir));  // drops the trailing separator
}

// A successful status query, of a file or a folder.
bool exists(const std::string& path) {
  return ::GetFileAttributesW(filePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A full path on a drive or a share: what the program starts is named so,
// never looked up on PATH, where a folder that anyone may write to could
// stand before System32.
bool isFullPath(const std::string& path) {
  const std::size_t volume = volumeLength(path);
  return volume > 2 || (volume == 2 && path.size() > 2 && (path[2] == '\\' || path[2] == '/'));
}

// Appends one argument so that CommandLineToArgvW gives it back unchanged:
// quoted when empty or holding blanks or quotes, with the backslashes that
// precede a quote (or the closing quote) doubled.
void appendArgument(std::wstring& line, const std::wstring& arg) {
  line += L' ';
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    line += arg;
    return;
  }
  line += L'"';
  std::size_t slashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++slashes;
      continue;
    }
    line.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
    slashes = 0;
    line += c;
  }
  line.append(slashes * 2, L'\\');
  line += L'"';
}

// Starts program (a full path) with args, never through a shell. No handle
// is inherited, so the child cannot hold on to the service's listening
// socket. On success the caller owns the handles in `info`; on failure
// `error` holds the start error.
bool start(const std::string& program, const std::vector<std::string>& args, bool hidden,
           DWORD flags, PROCESS_INFORMATION* info, std::string* error) {
  const std::string& executable = program;
  if (!isFullPath(executable)) {
    if (error) *error = "start " + program + ": " + systemMessage(ERROR_FILE_NOT_FOUND);
    return false;
  }
  std::wstring wexecutable = widen(executable);
  // The program's own name comes first, quoted whole: the first element is
  // read up to the next quote, without backslash escapes.
  std::wstring line = L"\"" + wexecutable + L"\"";
  for (const auto& arg : args) appendArgument(line, widen(arg));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (hidden) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
  }
  *info = PROCESS_INFORMATION{};
  if (!::CreateProcessW(wexecutable.c_str(), line.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        nullptr, &startup, info)) {
    if (error) *error = "start " + executable + ": " + systemMessage(::GetLastError());
    return false;
  }
  return true;
}

// Starts a program that lives on by itself: no handle is kept, and it
// outlives the program.
bool launch(const std::string& program, const std::vector<std::string>& args, bool hidden) {
  PROCESS_INFORMATION info;
  if (!start(program, args, hidden, 0, &info, nullptr)) return false;
  ::CloseHandle(info.hThread);
  ::CloseHandle(info.hProcess);
  return true;
}

// The shell's Documents lookup, bound by name so that shell32 is loaded
// only when the puzzles folder is first asked for.
using GetKnownFolderPath = HRESULT(WINAPI*)(const GUID&, DWORD, HANDLE, wchar_t**);
using TaskMemFree = void(WINAPI*)(void*);
using ShellExecuteEx = BOOL(WINAPI*)(SHELLEXECUTEINFOW*);
using ComInitializeEx = HRESULT(WINAPI*)(void*, DWORD);
using ComUninitialize = void(WINAPI*)();

struct ShellProcedures {
  GetKnownFolderPath getKnownFolderPath = nullptr;
  TaskMemFree taskMemFree = nullptr;
  ShellExecuteEx shellExecuteEx = nullptr;
  ComInitializeEx comInitializeEx = nullptr;
  ComUninitialize comUninitialize = nullptr;
};

template <typename Procedure>
Procedure bind(const wchar_t* library, const char* name) {
  // System32 only: a DLL of the same name beside the executable or in the
  // current folder is never loaded.
  HMODULE module = ::LoadLibraryExW(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module) return nullptr;
  FARPROC address = ::GetProcAddress(module, name);
  // Through void(*)(): the one cast between function types that needs no
  // warning.
  return reinterpret_cast<Procedure>(reinterpret_cast<void (*)()>(address));
}

const ShellProcedures& shellProcedures() {
  static const ShellProcedures procedures = [] {
    ShellProcedures bound;
    bound.getKnownFolderPath = bind<GetKnownFolderPath>(L"shell32.dll", "SHGetKnownFolderPath");
    bound.taskMemFree = bind<TaskMemFree>(L"ole32.dll", "CoTaskMemFree");
    bound.shellExecuteEx = bind<ShellExecuteEx>(L"shell32.dll", "ShellExecuteExW");
    bound.comInitializeEx = bind<ComInitializeEx>(L"ole32.dll", "CoInitializeEx");
    bound.comUninitialize = bind<ComUninitialize>(L"ole32.dll", "CoUninitialize");
    return bound;
  }();
  return procedures;
}

// FOLDERID_Documents, spelt out so that no shell library is linked for it.
constexpr GUID kDocuments = {0xFDD39AD0, 0x238F, 0x46AF, {0xAD, 0xB4, 0x6C, 0x85, 0x48, 0x03, 0x69, 0xC7}};

// The browser process of one PDF export, shared by the export and its
// waiter; the last of the two to let go closes the handles.
struct Export {
  HANDLE process = nullptr;
  HANDLE ended = nullptr;  // the waiter's one message: set once, never blocks
  LONG users = 2;
};

void release(Export* run) {
  if (::InterlockedDecrement(&run->users) != 0) return;
  ::CloseHandle(run->process);
  if (run->ended) ::CloseHandle(run->ended);
  delete run;
}

// The waiter: lives exactly as long as the browser, posts its message and
// ends, whether or not the export still listens.
DWORD WINAPI waitForBrowser(void* argument) {
  auto* run = static_cast<Export*>(argument);
  ::WaitForSingleObject(run->process, INFINITE);
  ::SetEvent(run->ended);
  release(run);
  return 0;
}

// One export's browser: waited for through its waiter, killed with its job
// (nullptr when it has none, then alone).
class WindowsProcess : public WatchedProcess {
 public:
  WindowsProcess(HANDLE process, HANDLE job) : run_(new Export), job_(job) {
    run_->process = process;
    run_->ended = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE waiter = run_->ended ? ::CreateThread(nullptr, 0, waitForBrowser, run_, 0, nullptr) : nullptr;
    waited_ = waiter != nullptr;
    if (waited_) ::CloseHandle(waiter);
    else run_->users = 1;  // no waiter to be had: waitFor waits on the browser itself
  }
  ~WindowsProcess() override {
    release(run_);
    if (job_) ::CloseHandle(job_);
  }
  WindowsProcess(const WindowsProcess&) = delete;
  WindowsProcess& operator=(const WindowsProcess&) = delete;

  bool waitFor(std::chrono::seconds limit) override {
    const DWORD milliseconds = static_cast<DWORD>(std::chrono::milliseconds(limit).count());
    return ::WaitForSingleObject(waited_ ? run_->ended : run_->process, milliseconds) == WAIT_OBJECT_0;
  }

  // The waiter still collects the browser once it has gone.
  void kill() override {
    if (job_) ::TerminateJobObject(job_, 1);
    else ::TerminateProcess(run_->process, 1);
  }

 private:
  Export* run_;
  HANDLE job_;
  bool waited_ = false;
};

}  // namespace

std::string cleanPath(const std::string& path) { return cleanPath(path, kWindowsPaths); }

std::string parentPath(const std::string& path) { return parentPath(path, kWindowsPaths); }

std::string baseName(const std::string& path) { return baseName(path, kWindowsPaths); }

std::string joinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name.empty() ? "" : cleanPath(name);
  if (name.empty()) return cleanPath(folder);
  // "C:" joined with "x" is "C:x": the drive's current folder, as Windows reads it.
  if (folder.size() == 2 && volumeLength(folder) == 2) return cleanPath(folder + name);
  return cleanPath(folder + "\\" + name);
}

std::string browserPath() {
  for (const char* variable : {"ProgramFiles(x86)", "ProgramFiles", "LocalAppData"}) {
    std::string root = env(variable);
    if (root.empty()) continue;
    std::string path = joinPath(joinPath(joinPath(joinPath(root, "Microsoft"), "Edge"), "Application"),
                                "msedge.exe");
    if (exists(path)) return path;
  }
  return "";
}

std::string dataDir() {
  std::string local = env("LocalAppData");
  return joinPath(local.empty() ? tempDir() : local, "Velorin");
}

std::string configDir() {
  std::string roaming = env("AppData");
  return roaming.empty() ? tempDir() : roaming;
}

std::string outputDir() {
  // The known Documents folder follows a folder that the user has moved;
  // the home folder's "Documents" stands in when the shell cannot say.
  std::string documents;
  const ShellProcedures& shell = shellProcedures();
  if (shell.getKnownFolderPath && shell.taskMemFree) {
    wchar_t* found = nullptr;
    HRESULT result = shell.getKnownFolderPath(kDocuments, 0, nullptr, &found);
    if (result == 0 && found) documents = narrow(found, ::wcsnlen(found, 32768));
    if (found) shell.taskMemFree(found);  // owed on failure too
  }
  if (documents.empty()) documents = joinPath(env("USERPROFILE"), "Documents");
  return joinPath(documents, "תפזורות");
}

// The shell's own Unicode call: the path reaches the program that the user
// chose for it exactly, whatever the code page for programs that are not
// Unicode (rundll32's url.dll has only an ANSI entry, where Hebrew under an
// English Windows, and an emoji under any, become question marks).
bool openPath(const std::string& target) {
  const ShellProcedures& shell = shellProcedures();
  if (!shell.shellExecuteEx) return false;
  // Shell extensions that an open may go through are COM objects.
  const bool com = shell.comInitializeEx && shell.comUninitialize &&
                   SUCCEEDED(shell.comInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE));
  const std::wstring wtarget = widen(target);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  // Done before the call returns (the serving thread may end soon after);
  // no message box of the shell's own.
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpFile = wtarget.c_str();
  info.nShow = SW_SHOWNORMAL;
  // False for a target with no program associated, one that is gone, or a
  // program that would not start.
  const bool opened = shell.shellExecuteEx(&info) != FALSE;
  if (com) shell.comUninitialize();
  return opened;
}

bool secureRandom(unsigned char* buffer, std::size_t size) {
  while (size > 0) {
    ULONG chunk = size > 0x10000000 ? 0x10000000 : static_cast<ULONG>(size);
    if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, buffer, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
      return false;
    }
    buffer += chunk;
    size -= chunk;
  }
  return true;
}

NewFile createNew(const std::string& path) {
  HANDLE file = CreateFileW(filePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return NewFile::created;
  }
  const DWORD code = ::GetLastError();
  if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) return NewFile::taken;
  // Access is denied both by a folder that refuses new files and by a name
  // that something holds (a folder of that name, a file being deleted).
  return exists(path) ? NewFile::taken : NewFile::refused;
}

// The usual cause on Windows: Defender's controlled folder access, which
// keeps programs it does not know out of Documents.
std::string refusedFolderAdvice() {
  return "Windows לא מאפשר ל־Velorin לשמור קבצים בתיקייה. אפשר לאשר את Velorin בהגדרה \"גישה מבוקרת "
         "לתיקיות\" של אבטחת Windows, ";
}

bool createFolders(const std::string& path) {
  // Each missing folder from the top down (the volume's own parts fail
  // harmlessly); folders have no mode here.
  for (std::size_t end = path.find_first_of("\\/", 1);; end = path.find_first_of("\\/", end + 1)) {
    const std::string folder = path.substr(0, end);
    if (!folder.empty()) ::CreateDirectoryW(filePath(folder).c_str(), nullptr);
    if (end == std::string::npos) break;
  }
  DWORD attributes = ::GetFileAttributesW(filePath(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::optional<std::uintmax_t> fileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!::GetFileAttributesExW(filePath(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return std::nullopt;
  }
  return (static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool removeFile(const std::string& path) { return ::DeleteFileW(filePath(path).c_str()) != 0; }

std::optional<std::string> readFile(const std::string& path) {
  HANDLE file = ::CreateFileW(filePath(path).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string content;
  char buffer[16384];
  bool whole = true;
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) whole = false;
    if (!whole || got == 0) break;
    content.append(buffer, got);
  }
  ::CloseHandle(file);
  if (!whole) return std::nullopt;
  return content;
}

std::string writeFile(const std::string& path, std::string_view bytes) {
  HANDLE file = ::CreateFileW(filePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "open " + path + ": " + systemMessage(::GetLastError());
  std::string error;
  while (error.empty() && !bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD wrote = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &wrote, nullptr) || wrote == 0) {
      error = "write " + path + ": " + systemMessage(::GetLastError());
    }
    bytes.remove_prefix(wrote);
  }
  // On disk before we say it is saved.
  if (error.empty() && !::FlushFileBuffers(file)) {
    error = "flush " + path + ": " + systemMessage(::GetLastError());
  }
  ::CloseHandle(file);
  return error;
}

std::string replaceFile(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".tmp";
  std::string error = writeFile(temporary, bytes);
  // Write-through: the move is on disk when the call returns.
  if (error.empty() && !::MoveFileExW(filePath(temporary).c_str(), filePath(path).c_str(),
                                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = "rename " + temporary + ": " + systemMessage(::GetLastError());
  }
  if (!error.empty()) ::DeleteFileW(filePath(temporary).c_str());
  return error;
}

void setListenerOptions(long long socket) {
  // Exclusive use: no other socket may bind the address and port, however it
  // asks. SO_REUSEADDR would do the opposite here and let one steal the port.
  BOOL yes = TRUE;
  ::setsockopt(static_cast<SOCKET>(socket), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
               reinterpret_cast<const char*>(&yes), sizeof yes);
  // Small replies must not wait for the client's delayed acknowledgement.
  ::setsockopt(static_cast<SOCKET>(socket), IPPROTO_TCP, TCP_NODELAY,
               reinterpret_cast<const char*>(&yes), sizeof yes);
}

bool runsAsRoot() { return false; }

bool startDetached(const std::string& program, const std::vector<std::string>& args) {
  return launch(program, args, false);
}

// The program starts suspended and joins a job of its own before it runs,
// so that a kill reaches the helper processes it starts as well.
std::unique_ptr<WatchedProcess> startWatched(const std::string& program,
                                             const std::vector<std::string>& args, std::string& error) {
  HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
  if (job) {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_BREAKAWAY_OK;
    ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  }
  PROCESS_INFORMATION info;
  if (!start(program, args, true, CREATE_SUSPENDED, &info, &error)) {
    if (job) ::CloseHandle(job);
    return nullptr;
  }
  if (job && !::AssignProcessToJobObject(job, info.hProcess)) {
    ::CloseHandle(job);
    job = nullptr;  // a kill then reaches the browser alone
  }
  ::ResumeThread(info.hThread);
  ::CloseHandle(info.hThread);
  return std::make_unique<WindowsProcess>(info.hProcess, job);
}

std::string moveIntoPlace(const std::string& from, const std::string& to) {
  // Only a file of its own takes the name, never a link planted there.
  const DWORD kind = ::GetFileAttributesW(filePath(from).c_str());
  if (kind == INVALID_FILE_ATTRIBUTES || (kind & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
    return "not a file: " + from;
  }
  const std::wstring wto = filePath(to);
  ::DeleteFileW(wto.c_str());
  if (!::MoveFileExW(filePath(from).c_str(), wto.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    return "rename " + from + " " + to + ": " + systemMessage(::GetLastError());
  }
  return "";
}

}  // namespace velorin::platform

namespace velorin::platform {
namespace {

using GetExtendedTcpTableProcedure = DWORD(WINAPI*)(PVOID, PDWORD, BOOL, ULONG, TCP_TABLE_CLASS, ULONG);

// Wine stands in for Windows on another system: its files land on the
// host's file system, and its table of connections names no owners (asking
// it costs a walk through every host process's descriptors).
bool underWine() {
  static const bool wine = ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
  return wine;
}

// The process that owns the peer's end of a loopback connection: the row of
// the system's table of TCP connections whose local end is our remote end,
// and whose remote end is ours. iphlpapi is bound by name, as the shell is.
std::optional<DWORD> peerProcess(const sockaddr_in& ours, const sockaddr_in& theirs) {
  static const auto getTable = bind<GetExtendedTcpTableProcedure>(L"iphlpapi.dll", "GetExtendedTcpTable");
  if (!getTable) return std::nullopt;
  std::vector<unsigned char> buffer(16384);
  DWORD rc = ERROR_INSUFFICIENT_BUFFER;
  // The table may grow between asking for its size and reading it.
  for (int attempt = 0; attempt < 8 && rc == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
    DWORD size = static_cast<DWORD>(buffer.size());
    rc = getTable(buffer.data(), &size, FALSE, AF_INET, TCP_TABLE_OWNER_PID_CONNECTIONS, 0);
    if (rc == ERROR_INSUFFICIENT_BUFFER) buffer.resize(size + 4096);
  }
  if (rc != NO_ERROR) return std::nullopt;
  const auto* table = reinterpret_cast<const MIB_TCPTABLE_OWNER_PID*>(buffer.data());
  for (DWORD i = 0; i < table->dwNumEntries; ++i) {
    const MIB_TCPROW_OWNER_PID& row = table->table[i];
    // Ports stand in network order in the low 16 bits.
    if (row.dwLocalAddr == theirs.sin_addr.s_addr && static_cast<u_short>(row.dwLocalPort) == theirs.sin_port &&
        row.dwRemoteAddr == ours.sin_addr.s_addr && static_cast<u_short>(row.dwRemotePort) == ours.sin_port) {
      return row.dwOwningPid;
    }
  }
  return std::nullopt;
}

// The user SID of a process's token, as bytes; empty when it cannot be read.
std::vector<unsigned char> processUser(HANDLE process) {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  std::vector<unsigned char> info(256);
  DWORD size = 0;
  BOOL ok = ::GetTokenInformation(token, TokenUser, info.data(), static_cast<DWORD>(info.size()), &size);
  if (!ok && ::GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
    info.resize(size);
    ok = ::GetTokenInformation(token, TokenUser, info.data(), size, &size);
  }
  ::CloseHandle(token);
  if (!ok) return {};
  PSID sid = reinterpret_cast<const TOKEN_USER*>(info.data())->User.Sid;
  if (!::IsValidSid(sid)) return {};
  const auto* bytes = static_cast<const unsigned char*>(sid);
  return std::vector<unsigned char>(bytes, bytes + ::GetLengthSid(sid));
}

}  // namespace

std::optional<unsigned long> connectionOwner(long long socket) {
  sockaddr_in ours{}, theirs{};
  int oursSize = sizeof ours, theirsSize = sizeof theirs;
  const auto sock = static_cast<SOCKET>(socket);
  if (::getsockname(sock, reinterpret_cast<sockaddr*>(&ours), &oursSize) != 0 ||
      ::getpeername(sock, reinterpret_cast<sockaddr*>(&theirs), &theirsSize) != 0 || ours.sin_family != AF_INET ||
      theirs.sin_family != AF_INET) {
    return std::nullopt;
  }
  return peerProcess(ours, theirs);
}

bool runsAsThisUser(unsigned long pid) {
  if (pid == ::GetCurrentProcessId()) return true;
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!process) return false;
  const std::vector<unsigned char> theirUser = processUser(process);
  ::CloseHandle(process);
  static const std::vector<unsigned char> ourUser = processUser(::GetCurrentProcess());
  return !ourUser.empty() && theirUser == ourUser;
}

bool peerIsSameUser(long long socket) {
  // Wine keeps no owners: as where the system keeps no table, the token
  // alone admits. (Windows names the owner of every established connection.)
  if (underWine()) {
    sockaddr_in theirs{};
    int size = sizeof theirs;
    return ::getpeername(static_cast<SOCKET>(socket), reinterpret_cast<sockaddr*>(&theirs), &size) == 0;
  }
  const std::optional<unsigned long> pid = connectionOwner(socket);
  return pid && runsAsThisUser(*pid);
}

// NTFS counts a name in UTF-16 units; a host file system under Wine, in
// UTF-8 bytes.
bool namesCountUtf16() { return !underWine(); }

}  // namespace velorin::platform

// A stand-in for the programs that velorin.exe starts (msedge.exe) and
// that the shell opens files, folders and web addresses with (opener.exe),
// for the service tests under Wine. The harness copies it under those names. Each start appends its arguments to NAME.log beside
// it, as UTF-8, each ended by a NUL and the call by \x01. NAME.mode beside
// it, when present, says what to do then, in words:
//   write N   write N bytes (a PDF header, then padding) to the path given
//             in --print-to-pdf=
//   exit N    end with status N
//   hang      start a helper process, then never end; the helper appends a
//             byte to NAME.alive every 50 ms until it is killed
#include <windows.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::string utf8(const std::wstring& text) {
  if (text.empty()) return {};
  int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr,
                        nullptr);
  return out;
}

// Appends bytes to a file that other starts may append to at the same time.
void append(const std::wstring& path, const std::string& bytes) {
  HANDLE file = ::CreateFileW(path.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(file);
}

std::string readAll(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  std::string text(4096, '\0');
  DWORD got = 0;
  ::ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &got, nullptr);
  ::CloseHandle(file);
  text.resize(got);
  return text;
}

// Writes exactly `size` bytes: what a PDF starts with, then spaces.
bool writeFile(const std::wstring& path, std::size_t size) {
  std::string bytes = "%PDF-1.4\n";
  bytes.resize(size, ' ');
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  ::CloseHandle(file);
  return ok && written == bytes.size();
}

[[noreturn]] void beAlive(const std::wstring& mark) {
  for (;;) {
    append(mark, ".");
    ::Sleep(50);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int) {
  int count = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::wstring> args(argv + 1, argv + count);
  ::LocalFree(argv);

  wchar_t self[MAX_PATH * 4];
  DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH * 4);
  std::wstring stem(self, length);
  if (stem.size() > 4 && _wcsicmp(stem.c_str() + stem.size() - 4, L".exe") == 0) stem.resize(stem.size() - 4);

  if (args.size() == 1 && args[0] == L"--recorder-helper") beAlive(stem + L".alive");

  std::string record;
  for (const auto& arg : args) record += utf8(arg) + '\0';
  append(stem + L".log", record + '\x01');

  std::istringstream mode(readAll(stem + L".mode"));
  int status = 0;
  bool hang = false;
  for (std::string word; mode >> word;) {
    if (word == "write") {
      std::size_t size = 0;
      mode >> size;
      const std::wstring flag = L"--print-to-pdf=";
      for (const auto& arg : args) {
        if (arg.rfind(flag, 0) == 0) writeFile(arg.substr(flag.size()), size);
      }
    } else if (word == "exit") {
      mode >> status;
    } else if (word == "hang") {
      hang = true;
    }
  }
  if (hang) {
    std::wstring line = L"\"" + std::wstring(self, length) + L"\" --recorder-helper";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (::CreateProcessW(self, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
      ::CloseHandle(info.hThread);
      ::CloseHandle(info.hProcess);
    }
    ::Sleep(INFINITE);
  }
  return status;
}

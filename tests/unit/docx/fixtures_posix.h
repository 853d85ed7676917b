// A temporary folder and a way to ask outside programs (python3,
// LibreOffice, poppler) about what the writer made: POSIX only.
#pragma once
#include <stdlib.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "docx/build_docx.h"
#include "fixtures.h"
#include "record/file_name.h"

namespace velorin::fixtures {

// Runs a shell command and returns what it printed; `status` gets its exit code.
inline std::string output(const std::string& command, int* status = nullptr) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  int rc = pclose(pipe);
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

inline bool have(const std::string& program) {
  int status = 0;
  output("command -v " + program + " >/dev/null 2>&1", &status);
  return status == 0;
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velorin-docx-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  std::filesystem::path write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

 private:
  std::filesystem::path path_;
};

// One entry of an archive as python3's zipfile module reads it.
struct ZipEntry {
  std::string name;
  int method = -1;
  std::string dateTime;       // year-month-day-hour-minute-second
  bool localTimeZero = false;  // the local header's time and date fields
  int flags = -1;
  size_t commentLength = 0;
  bool directory = false;
  std::string xml;  // "ok" or "bad" for .xml and .rels entries, else "-"
  std::string data;
};

struct ZipListing {
  std::string testzip;  // "-" when every entry's CRC matches
  size_t commentLength = 0;
  std::vector<ZipEntry> entries;
};

// Reads the archive with an independent reader, and parses its XML parts
// with an independent XML parser.
inline ZipListing inspectZip(const TempDir& dir, const std::string& bytes) {
  static const char* kScript = R"PY(
import os, struct, sys, zipfile, xml.dom.minidom
path, out = sys.argv[1], sys.argv[2]
raw = open(path, "rb").read()
z = zipfile.ZipFile(path)
print("testzip", z.testzip() or "-", sep="\t")
print("comment", len(z.comment), sep="\t")
for i, info in enumerate(z.infolist()):
    data = z.read(info)
    open(os.path.join(out, str(i)), "wb").write(data)
    time, date = struct.unpack_from("<HH", raw, info.header_offset + 10)
    ok = "-"
    if info.filename.endswith((".xml", ".rels")):
        try:
            xml.dom.minidom.parseString(data)
            ok = "ok"
        except Exception:
            ok = "bad"
    print("entry", info.filename, info.compress_type, "%d-%d-%d-%d-%d-%d" % info.date_time,
          int(time == 0 and date == 0), info.flag_bits, len(info.comment), int(info.is_dir()), ok, sep="\t")
)PY";
  const auto archive = dir.write("inspect.zip", bytes);
  const auto script = dir.write("inspect.py", kScript);
  const auto out = dir.path() / "entries";
  std::filesystem::create_directories(out);
  std::istringstream lines(output("python3 " + script.string() + " " + archive.string() + " " + out.string()));

  ZipListing listing;
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string x; std::getline(fields, x, '\t');) f.push_back(x);
    if (f.size() == 2 && f[0] == "testzip") listing.testzip = f[1];
    if (f.size() == 2 && f[0] == "comment") listing.commentLength = std::stoul(f[1]);
    if (f.size() == 9 && f[0] == "entry") {
      ZipEntry e{f[1], std::stoi(f[2]), f[3], f[4] == "1", std::stoi(f[5]), std::stoul(f[6]), f[7] == "1", f[8], {}};
      std::ifstream in(out / std::to_string(listing.entries.size()), std::ios::binary);
      e.data.assign(std::istreambuf_iterator<char>(in), {});
      listing.entries.push_back(std::move(e));
    }
  }
  return listing;
}

// Writes the Word document of a puzzle or a set into `dir` as NAME.docx, named as the program
// names its files, and adds NAME to `names`, for convertToPdf.
inline std::string baseNameOf(const Puzzle& p) { return fileName(p.title); }
inline std::string baseNameOf(const PuzzleSet& set) { return fileName(set); }
template <class Record>
void writeDocx(const TempDir& dir, const std::string& name, const Record& record, std::vector<std::string>& names) {
  const DocxResult docx = buildDocx(record, baseNameOf(record));
  ASSERT_FALSE(docx.error) << name << ": " << *docx.error;
  dir.write(name + ".docx", docx.bytes);
  names.push_back(name);
}

// Has LibreOffice turn the documents `names` (each NAME.docx in `dir`) into
// NAME.pdf, in one run; `environment` (VAR=value ...) is set for that run.
inline void convertToPdf(const TempDir& dir, const std::vector<std::string>& names,
                         const std::string& environment = "") {
  std::string files;
  for (const std::string& name : names) files += " '" + (dir.path() / (name + ".docx")).string() + "'";
  // A profile of its own, so the test neither meets nor leaves a user's settings.
  int status = -1;
  const std::string log = output(environment + " soffice -env:UserInstallation=file://" +
                                     (dir.path() / "profile").string() + " --headless --convert-to pdf --outdir '" +
                                     dir.path().string() + "'" + files + " 2>&1",
                                 &status);
  ASSERT_EQ(status, 0) << log;
  for (const std::string& name : names) {
    ASSERT_TRUE(std::filesystem::exists(dir.path() / (name + ".pdf"))) << name << "\n" << log;
  }
}

inline int pageCount(const std::filesystem::path& pdf) {
  static const std::regex pages("Pages:\\s+(\\d+)\\n");
  const std::string info = output("pdfinfo '" + pdf.string() + "'");
  std::smatch m;
  return std::regex_search(info, m, pages) ? std::stoi(m[1]) : -1;
}

// The text of one page of a PDF, as poppler reads it.
inline std::string pageText(const std::filesystem::path& pdf, int page) {
  const std::string p = std::to_string(page);
  return output("pdftotext -f " + p + " -l " + p + " '" + pdf.string() + "' -");
}

// Poppler wraps runs in bidirectional embedding marks; they carry no text.
inline std::string withoutMarks(const std::string& text) {
  static const std::regex marks("\u200E|\u200F|\u202A|\u202B|\u202C|\u202D|\u202E");
  return std::regex_replace(text, marks, "");
}

using Tokens = std::map<std::string, int>;

// The words of a text, each counted, without the punctuation at their ends.
// Text pulled from a PDF comes in visual order wherever Hebrew and Latin
// mix, so lines are compared word by word rather than whole.
inline Tokens tokens(const std::string& text) {
  static const std::regex ends("^[\"'.,:!<>()]+|[\"'.,:!<>()]+$");
  std::istringstream words(withoutMarks(text));
  Tokens out;
  for (std::string w; words >> w;) {
    w = std::regex_replace(w, ends, "");
    if (!w.empty() && w != "\u00B7") ++out[w];
  }
  return out;
}

// The words of `expected` that `page` lacks.
inline std::string missing(const Tokens& page, const std::string& expected) {
  std::string out;
  for (const auto& [word, times] : tokens(expected)) {
    auto it = page.find(word);
    if (it == page.end() || it->second < times) out += word + " ";
  }
  return out;
}

inline std::string withoutSpaces(const std::string& text) {
  std::string s = withoutMarks(text);
  std::erase_if(s, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
  return s;
}

// A page of the PDF as grey levels, 2 pixels a point.
struct Picture {
  int width = 0, height = 0;
  std::string grey;
  int at(double xPt, double yPt) const {
    return static_cast<unsigned char>(grey[static_cast<size_t>(yPt * 2) * width + static_cast<size_t>(xPt * 2)]);
  }
};

inline Picture picture(const TempDir& dir, const std::string& name, int page) {
  const std::string p = std::to_string(page);
  const auto base = dir.path() / (name + "-" + p);
  output("pdftoppm -r 144 -gray -f " + p + " -l " + p + " -singlefile '" + (dir.path() / (name + ".pdf")).string() +
         "' '" + base.string() + "'");
  std::ifstream file(base.string() + ".pgm", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::smatch m;
  static const std::regex header("^P5\\s+(\\d+)\\s+(\\d+)\\s+255\\s");
  Picture out;
  if (!std::regex_search(bytes, m, header)) return out;
  out.width = std::stoi(m[1]);
  out.height = std::stoi(m[2]);
  out.grey = bytes.substr(m[0].length());
  return out;
}

}  // namespace velorin::fixtures

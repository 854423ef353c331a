// Each folder is one layer: it includes its own headers and those of the
// layers the table lets it use, never one above it.  The build cannot see
// this (every library shares one include root), so the sources are read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

namespace {

struct Layer {
  std::string_view folder;
  std::string_view may_include;  // folders, separated by spaces
};

// The same table as the README's layout section, bottom up.
constexpr Layer kLayers[] = {
    {"platform", ""},
    {"base", ""},
    {"records", "platform base"},
    {"console", "platform base"},
    {"printing", "console platform base"},
    {"program", "printing console records platform base"},
    {"exercise", "records platform base"},
    {"exchange", "platform base"},
    {"reports", "program printing console exercise records platform base"},
    {"reference", "reports program printing console exercise records platform base"},
    {"shell", "reference reports program printing console exercise records platform base"},
    {"labels", "program printing console records platform base"},
    {"tools", "exchange reports program printing console exercise records platform base"},
};

// Folders of tests, benchmarks and fuzz targets may include any layer.
constexpr std::string_view kAboveAll[] = {"tests", "bench", "fuzz"};

bool Listed(std::string_view list, std::string_view folder) {
  std::istringstream words{std::string(list)};
  std::string word;
  while (words >> word) {
    if (word == folder) return true;
  }
  return false;
}

const Layer* LayerOf(std::string_view folder) {
  for (const Layer& layer : kLayers) {
    if (layer.folder == folder) return &layer;
  }
  return nullptr;
}

bool IsSource(const std::filesystem::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; }

// "folder" of each #include "folder/file" of the file, with its line.
std::vector<std::pair<std::string, std::string>> IncludedFolders(const std::filesystem::path& file) {
  std::vector<std::pair<std::string, std::string>> found;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    constexpr std::string_view kInclude = "#include \"";
    if (line.rfind(kInclude, 0) != 0) continue;
    const std::size_t slash = line.find('/', kInclude.size());
    if (slash == std::string::npos) continue;
    found.emplace_back(line.substr(kInclude.size(), slash - kInclude.size()), line);
  }
  return found;
}

TEST(Layers, EveryIncludeIsOfTheOwnLayerOrOneBelow) {
  const std::filesystem::path root = DIARY_SOURCE_DIR;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    const bool above_all = std::find(std::begin(kAboveAll), std::end(kAboveAll), folder) != std::end(kAboveAll);
    const Layer* layer = LayerOf(folder);
    // Build folders (CMake's own sources are in them) and hidden ones are no part of the tree.
    if (above_all || folder.front() == '.' || std::filesystem::exists(entry.path() / "CMakeCache.txt")) continue;
    bool has_sources = false;
    for (const auto& file : std::filesystem::recursive_directory_iterator(entry.path())) {
      if (!file.is_regular_file() || !IsSource(file.path())) continue;
      has_sources = true;
      ++files;
      if (layer == nullptr) continue;
      for (const auto& [included, line] : IncludedFolders(file.path())) {
        EXPECT_TRUE(included == folder || Listed(layer->may_include, included))
            << file.path().lexically_relative(root).string() << ": " << line;
      }
    }
    EXPECT_TRUE(!has_sources || layer != nullptr) << folder << "/ holds sources but is no layer of the table";
  }
  EXPECT_GT(files, 100);  // the tree was found
}

TEST(Layers, TheTableOnlyLooksDown) {
  // A layer lists only layers above it in the table: no circle can form.
  std::set<std::string_view> below;
  for (const Layer& layer : kLayers) {
    std::istringstream words{std::string(layer.may_include)};
    std::string word;
    while (words >> word) EXPECT_TRUE(below.count(word)) << layer.folder << " may include " << word;
    below.insert(layer.folder);
  }
}

}  // namespace

// Runs a fuzz harness over saved inputs without libFuzzer, so that a g++
// build checks the seed corpora and the reproducers of past faults as
// ordinary tests: every file named on the command line, and every file in
// every folder named, once each.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

void run_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
  // A copy of exactly the input's size, so that the sanitizers see a read
  // one past its end.
  const std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
  LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  std::size_t inputs = 0;
  for (int i = 1; i < argc; ++i) {
    const fs::path path = argv[i];
    if (fs::is_directory(path)) {
      std::vector<fs::path> files;
      for (const auto& entry : fs::directory_iterator(path)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
      for (const auto& file : files) run_file(file), ++inputs;
    } else if (fs::is_regular_file(path)) {
      run_file(path), ++inputs;
    } else {
      std::cerr << path << ": no such file or folder\n";
      return 1;
    }
  }
  std::cout << inputs << " inputs ran clean\n";
  // A test that ran nothing has proven nothing.
  return inputs > 0 ? 0 : 1;
}

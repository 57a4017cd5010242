// The plain driver of a fuzz target: built with the normal compiler (and the
// address and undefined-behaviour sanitizers), it feeds every file under the
// folders or files named on the command line to LLVMFuzzerTestOneInput, one
// at a time, in name order. A sanitizer report or a crash ends the program
// with a failure; otherwise it prints how many inputs ran and exits 0. The
// test command runs it over the seed corpus and the past crash reproducers.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    namespace fs = std::filesystem;
    std::vector<fs::path> entradas;
    for (int i = 1; i < argc; ++i) {
        const fs::path p(argv[i]);
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            for (const auto& e : fs::recursive_directory_iterator(p, ec))
                if (e.is_regular_file() && e.path().filename().string().front() != '.')
                    entradas.push_back(e.path());
        } else if (fs::is_regular_file(p, ec)) {
            entradas.push_back(p);
        } else if (fs::exists(p, ec)) {
            std::fprintf(stderr, "%s não é arquivo nem pasta\n", argv[i]);
            return 2;
        }
        // A folder that does not exist (no reproducer yet) is simply empty.
    }
    std::sort(entradas.begin(), entradas.end());
    for (const fs::path& p : entradas) {
        std::ifstream f(p, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
        std::fprintf(stderr, "%s (%zu bytes)\n", p.c_str(), bytes.size());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu entradas lidas sem falha\n", entradas.size());
    return 0;
}

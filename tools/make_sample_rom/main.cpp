// make-sample-rom OUTPUT_PATH: writes a made-up ROM image the editor can open.
#include "atomic_write.h"
#include "sample_rom.h"

#include <exception>
#include <iostream>
#include <string>

using namespace mordwick;

int main(int argc, char** argv)
{
    // An empty path is refused here, since the writer would otherwise start on a temporary file
    // named just ".tmp".
    if (argc != 2 || std::string(argv[1]).empty()) {
        std::cerr << "usage: make-sample-rom OUTPUT_PATH\n";
        return 1;
    }
    const std::string path = argv[1];
    try {
        writeFileAtomically(path, buildSampleImage());
    } catch (const std::exception& e) {
        std::cerr << "make-sample-rom: cannot write " << path << ": " << e.what() << '\n';
        return 1;
    }
    // Standard output gets the path alone, and only once the file is in place.
    std::cout << path << '\n';
    return 0;
}

// The table file in JSON: any file is read, its cells checked, or refused with problems of one
// line each; never a crash. See table_text_fuzzing.h for the input.
#include "table_text_fuzzing.h"
#include "table_writers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    mordwick::checkTableRead(mordwick::tableFileOf(input, &mordwick::jsonTable));
    return 0;
}

// The least work the discovery procedures could do: the same folder listings and
// archive directory reads into a plain vector, with no Qt widget and no rule.
#include "bench/discovery/DiscoveryFloor.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Gathers names with standard file calls alone, as a yardstick for the discovery code. ModFloor
// lists two levels of folders; MapFloor lists loose maps and reads the name tables of archives
// through readDirectory. Results are appended to one vector without sorting or removing
// duplicates. A folder or archive that cannot be opened adds nothing and raises no error.
void listInto(const fs::path &dir, std::vector<std::string> &out)
{
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path().filename().string());
}

// Puts the number together low byte first, whatever the byte order of the machine: 0c 00 00 00
// gives 12.
int32_t int32At(const unsigned char *b)
{
    return static_cast<int32_t>(
        uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

void readDirectory(const fs::path &pak, std::vector<std::string> &out)
{
    FILE *f = std::fopen(pak.c_str(), "rb");
    if (!f) return;
    unsigned char header[12];
    // After four bytes that are not checked come the directory's offset and its length. A negative
    // length gives an empty buffer, and a negative offset skips the read.
    if (std::fread(header, 1, 12, f) == 12) {
        const int32_t offset = int32At(header + 4);
        const int32_t length = int32At(header + 8);
        std::vector<char> dir(length > 0 ? static_cast<size_t>(length) : 0);
        if (offset >= 0 && std::fseek(f, offset, SEEK_SET) == 0) {
            const size_t got = std::fread(dir.data(), 1, dir.size(), f);
            // Records are 128 bytes, with the name in the first 120. Counting from the bytes
            // really read ignores a cut-off tail: 300 bytes give two names. strnlen stops at 120
            // when a name fills its field without a zero.
            for (size_t at = 0; at + 128 <= got; at += 128)
                out.emplace_back(dir.data() + at, strnlen(dir.data() + at, 120));
        }
    }
    std::fclose(f);
}

} // namespace

// The names at the top level serve to find folders; the result holds just what lies inside them.
std::vector<std::string> ModFloor(const std::string &gameFolder)
{
    std::vector<std::string> top;
    listInto(gameFolder, top);
    std::vector<std::string> all;
    for (const std::string &name : top) {
        const fs::path p = fs::path(gameFolder) / name;
        std::error_code ec;
        if (fs::is_directory(p, ec)) listInto(p, all);
    }
    return all;
}

std::vector<std::string> MapFloor(const std::string &gameFolder, const std::string &mod)
{
    std::vector<std::string> names;
    for (const std::string &dir : { mod, std::string("base") }) {
        const fs::path folder = fs::path(gameFolder) / dir;
        listInto(folder / "maps", names);
        for (int n = 0; n <= 9; ++n)
            readDirectory(folder / ("pak" + std::to_string(n) + ".sin"), names);
    }
    return names;
}

// The least work the discovery procedures could do, with no Qt widget and no rule.
#include "bench/discovery/DiscoveryFloor.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Reads folder listings and archive directories with plain file calls, as a yardstick for the time
// the real procedures take. MapFloor collects the loose and archived maps of the mod and then of
// "base" in one Names block and sorts their offsets; ModFloor only lists two levels of folders. A
// folder or archive that cannot be opened is passed over silently and adds nothing to the result.
void listInto(const fs::path &dir, std::vector<std::string> &out)
{
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        out.push_back(it->path().filename().string());
}

// Puts together four bytes, lowest first: 0c 00 00 00 gives 12. Each byte is widened to unsigned
// before its shift, so a high top byte does not overflow a signed int. ff ff ff ff gives -1, so
// callers must expect negative numbers.
int32_t int32At(const unsigned char *b)
{
    return static_cast<int32_t>(
        uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

// The length is tested first, which keeps the indexes inside names shorter than four characters.
bool endsInBsp(const char *name, size_t length)
{
    return length >= 4 && name[length - 4] == '.' && lower(name[length - 3]) == 'b'
        && lower(name[length - 2]) == 's' && lower(name[length - 1]) == 'p';
}

// The names found, each ending in a zero byte, and where each starts.
struct Names {
    std::string bytes;
    // Offsets and not pointers, because bytes moves in memory as it grows. Adding "a" and then
    // "bc" gives the starts 0 and 2.
    std::vector<uint32_t> starts;
    void add(const char *name, size_t length)
    {
        starts.push_back(uint32_t(bytes.size()));
        bytes.append(name, length);
        bytes.push_back('\0');
    }
};

void looseMaps(const std::string &dir, Names &names)
{
    DIR *d = ::opendir(dir.c_str());
    if (!d) return;
    while (const dirent *e = ::readdir(d)) {
        const size_t length = std::strlen(e->d_name);
        // The type comes with the listing, which saves a further system call for each file.
        if (e->d_name[0] != '.' && e->d_type == DT_REG && endsInBsp(e->d_name, length))
            names.add(e->d_name, length - 4);
    }
    ::closedir(d);
}

// The directory read 1,024 entries at a time, as the archive reader does.
void archiveMaps(const std::string &pak, Names &names)
{
    FILE *f = std::fopen(pak.c_str(), "rb");
    if (!f) return;
    unsigned char header[12];
    // The directory's offset is read from byte 4 of the header and its length in bytes from byte
    // 8.
    if (std::fread(header, 1, 12, f) == 12 && int32At(header + 4) >= 0
        && std::fseek(f, int32At(header + 4), SEEK_SET) == 0) {
        const size_t entrySize = std::memcmp(header, "SPAK", 4) == 0 ? 128 : 64;
        const size_t nameSize = entrySize - 8;
        // A negative length counts as zero, and an incomplete last entry is dropped: 200 bytes of
        // 64-byte entries make 3.
        size_t left = size_t(std::max(int32At(header + 8), 0)) / entrySize;
        std::vector<char> piece(1024 * entrySize);
        while (left > 0) {
            const size_t count = std::min<size_t>(left, 1024);
            const size_t got = std::fread(piece.data(), entrySize, count, f);
            for (size_t i = 0; i < got; ++i) {
                const char *name = piece.data() + i * entrySize;
                // A name that fills its whole field has no zero byte, so the search for the end
                // stops at the field's size.
                const size_t length = strnlen(name, nameSize);
                // The 9 is "maps/" plus ".bsp", so at least one character must remain between
                // them: "maps/a.bsp" has 10 and is kept as "a".
                if (length > 9 && std::memcmp(name, "maps/", 5) == 0 && endsInBsp(name, length))
                    names.add(name + 5, length - 9);
            }
            // A short read ends the loop, so a header that claims more entries than the file holds
            // does no harm to the count.
            if (got != count) break;
            left -= count;
        }
    }
    std::fclose(f);
}

} // namespace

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
    // The names in the game folder itself only decide where to look; they are not part of the
    // result.
    return all;
}

std::size_t MapFloor(const std::string &gameFolder, const std::string &mod)
{
    Names names;
    for (const std::string &dir : { mod, std::string("base") }) {
        std::string folder = gameFolder;
        folder += '/';
        folder += dir;
        looseMaps(folder + "/maps", names);
        for (int n = 0; n <= 9; ++n)
            archiveMaps(folder + "/pak" + std::to_string(n) + ".sin", names);
    }
    // Taken after the last add, since adding a name can move the block.
    const char *base = names.bytes.data();
    std::sort(names.starts.begin(), names.starts.end(), [base](uint32_t a, uint32_t b) {
        for (const char *x = base + a, *y = base + b;; ++x, ++y) {
            const char cx = lower(*x);
            const char cy = lower(*y);
            if (cx != cy) return cx < cy;
            // Names equal but for case are ordered by offset, which keeps the comparison strict
            // and puts the mod's copy before the one from "base". Both stay in the count.
            if (cx == 0) return a < b;
        }
    });
    return names.starts.size();
}

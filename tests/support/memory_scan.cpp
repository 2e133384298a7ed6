#include "support/memory_scan.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

// The scan allocates nothing from the heap: a block it took would be one that
// a copy of the secret was freed in, overwritten before it is looked at.
namespace {

constexpr char mask = 0x5a;
constexpr std::size_t chunkSize = 1 << 20;
constexpr std::size_t mapsSize = 16 << 20;
// Larger mappings are address space reserved and never written, such as
// AddressSanitizer's shadow memory, which is terabytes long.
constexpr unsigned long largestMapping = 1UL << 32;

// Memory of its own for the scan, straight from the kernel.
class ScratchMemory {
public:
    explicit ScratchMemory(std::size_t size)
        : m_size(size), m_bytes(static_cast<char *>(mmap(nullptr, size, PROT_READ | PROT_WRITE,
                                                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {
        if (m_bytes == MAP_FAILED)
            qFatal("the memory scan found no memory of its own");
    }
    ~ScratchMemory() { munmap(m_bytes, m_size); }
    ScratchMemory(const ScratchMemory &) = delete;
    ScratchMemory &operator=(const ScratchMemory &) = delete;

    char *bytes() const { return m_bytes; }
    std::size_t size() const { return m_size; }

private:
    std::size_t m_size;
    char *m_bytes;
};

// /proc/self/maps as it is now, NUL-terminated.
void readMappings(const ScratchMemory &maps) {
    const int file = ::open("/proc/self/maps", O_RDONLY);
    if (file < 0)
        qFatal("cannot read /proc/self/maps");
    std::size_t length = 0;
    for (ssize_t read = 1; read > 0 && length < maps.size() - 1; length += std::size_t(read))
        read = ::read(file, maps.bytes() + length, maps.size() - 1 - length);
    ::close(file);
    maps.bytes()[length] = '\0';
}

} // namespace

MaskedSecret MaskedSecret::latin1(QStringView text) {
    QByteArray masked;
    for (const QChar character : text)
        masked.append(char(character.toLatin1() ^ mask));
    return MaskedSecret(masked);
}

MaskedSecret MaskedSecret::utf16(QStringView text) {
    QByteArray masked;
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        // In memory order, on this little-endian machine.
        masked.append(char((unit & 0xff) ^ mask)).append(char((unit >> 8) ^ mask));
    }
    return MaskedSecret(masked);
}

bool MaskedSecret::inWritableMemory() const {
    const auto matches = [](char inMemory, char masked) { return char(inMemory ^ mask) == masked; };
    // Taken before the mappings are read, so that both are among them.
    const ScratchMemory maps(mapsSize);
    const ScratchMemory chunk(chunkSize + std::size_t(m_masked.size()));
    readMappings(maps);
    const int memory = ::open("/proc/self/mem", O_RDONLY);
    if (memory < 0)
        qFatal("cannot open /proc/self/mem");
    bool found = false;
    // Each line: "start-end perms offset device inode path".
    for (char *line = maps.bytes(); *line != '\0' && !found;) {
        char *end = nullptr;
        const unsigned long start = std::strtoul(line, &end, 16);
        const unsigned long stop = std::strtoul(end + 1, &end, 16);
        const bool writable = end[1] == 'r' && end[2] == 'w';
        line = std::find(end, maps.bytes() + maps.size() - 1, '\n') + 1;
        if (!writable || stop - start > largestMapping ||
            (start <= quintptr(chunk.bytes()) && quintptr(chunk.bytes()) < stop))
            continue;
        // Each chunk overlaps the one before by the secret's length, so that no
        // occurrence is split between two.
        for (unsigned long at = start; at < stop && !found; at += chunkSize) {
            const std::size_t length = std::min<std::size_t>(stop - at, chunk.size());
            const ssize_t read = ::pread(memory, chunk.bytes(), length, off_t(at));
            if (read <= 0)
                break;
            found = std::search(chunk.bytes(), chunk.bytes() + read, m_masked.begin(), m_masked.end(),
                                matches) != chunk.bytes() + read;
        }
    }
    ::close(memory);
    return found;
}

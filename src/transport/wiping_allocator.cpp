#include "transport/wiping_allocator.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {

void release(void *block) {
    if (!block)
        return;
    explicit_bzero(block, malloc_usable_size(block));
    std::free(block);
}

// Never realloc: it would free the old block as it was.
void *resize(void *block, size_t size) {
    if (!block)
        return std::malloc(size);
    const size_t usable = malloc_usable_size(block);
    if (size <= usable)
        return block;
    void *moved = std::malloc(size);
    if (!moved)
        return nullptr;
    std::memcpy(moved, block, usable);
    release(block);
    return moved;
}

char *duplicate(const char *text) {
    const size_t size = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(std::malloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

void *allocate(size_t size) {
    return std::malloc(size);
}

void *allocateZeroed(size_t count, size_t size) {
    return std::calloc(count, size);
}

} // namespace

CURLcode startLibcurlWipingMemory() {
    return curl_global_init_mem(CURL_GLOBAL_DEFAULT, &allocate, &release, &resize, &duplicate,
                                &allocateZeroed);
}

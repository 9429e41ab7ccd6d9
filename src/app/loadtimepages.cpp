#include "app/loadtimepages.h"

#include <elf.h>
#include <link.h>
#include <malloc.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace {

// Whether the object's code was relocated in place (text relocations): its read-only pages then hold
// our writes, which the file does not.
bool hasTextRelocations(const dl_phdr_info &object)
{
    for (int i = 0; i < object.dlpi_phnum; ++i) {
        const ElfW(Phdr) &header = object.dlpi_phdr[i];
        if (header.p_type != PT_DYNAMIC)
            continue;
        const auto *entry = reinterpret_cast<const ElfW(Dyn) *>(object.dlpi_addr + header.p_vaddr);
        for (; entry->d_tag != DT_NULL; ++entry) {
            if (entry->d_tag == DT_TEXTREL || (entry->d_tag == DT_FLAGS && (entry->d_un.d_val & DF_TEXTREL)))
                return true;
        }
    }
    return false;
}

int releaseReadOnlySegments(dl_phdr_info *object, size_t, void *)
{
    // The kernel's own page of system calls is no file's.
    const bool kernelPage = object->dlpi_addr == getauxval(AT_SYSINFO_EHDR);
    if (kernelPage || hasTextRelocations(*object))
        return 0;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    for (int i = 0; i < object->dlpi_phnum; ++i) {
        const ElfW(Phdr) &header = object->dlpi_phdr[i];
        // Writable segments hold relocated data (read-only after relocation too, but ours, not the
        // file's): only what is mapped from the file unchanged may be dropped.
        if (header.p_type != PT_LOAD || (header.p_flags & PF_W))
            continue;
        // Whole pages inside the segment only: a page it shares with another segment stays.
        const std::uintptr_t start = (object->dlpi_addr + header.p_vaddr + page - 1) & ~(page - 1);
        const std::uintptr_t end = (object->dlpi_addr + header.p_vaddr + header.p_memsz) & ~(page - 1);
        if (end > start)
            madvise(reinterpret_cast<void *>(start), end - start, MADV_DONTNEED);
    }
    return 0;
}

} // namespace

void releaseLoadTimePages()
{
    dl_iterate_phdr(releaseReadOnlySegments, nullptr);
    malloc_trim(0);
}

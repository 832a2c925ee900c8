// Stored pictures: see pictures.h.
#include "toolkit/pictures.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/errors.h"
#include "platform/graphics.h"
#include "toolkit/windows.h"

unsigned char* Gr0 = nullptr;
unsigned char* Gr4 = nullptr;
unsigned char* Gr7 = nullptr;

namespace {

// The buffer each slot received last and its size, so that a buffer handed back
// in is reused only when the new picture fits in it.
struct SlotBuffer {
    const unsigned char* buf = nullptr;
    unsigned size = 0;
};
SlotBuffer known[3]; // slots 0, 4, 7

unsigned char** slot_of(int ntk) {
    switch (ntk) {
    case 0:
        return &Gr0;
    case 4:
        return &Gr4;
    case 7:
        return &Gr7;
    default:
        return nullptr;
    }
}

int index_of(int ntk) {
    return ntk == 0 ? 0 : ntk == 4 ? 1 : 2;
}

// Size of Gr when it is the buffer slot ntk holds from LoadGraf, else 0.
unsigned slot_size(const unsigned char* Gr, int ntk) {
    unsigned char** slot = slot_of(ntk);
    if (slot == nullptr || Gr == nullptr || *slot != Gr) return 0;
    const SlotBuffer& k = known[index_of(ntk)];
    return k.buf == Gr ? k.size : 0;
}

void empty_slot(unsigned char* Gr, int ntk) {
    unsigned char** slot = slot_of(ntk);
    std::free(Gr);
    if (slot == nullptr) return;
    *slot = nullptr;
    known[index_of(ntk)] = SlotBuffer{};
}

} // namespace

unsigned picture_buffer_size(unsigned w, unsigned h) {
    unsigned long words = (w / 16 + 1) * 4ul * h;
    return words > 32767 ? 0 : unsigned(uint16_t(2 * (words + 2)));
}

void StartGraf() {
    Gr0 = Gr4 = Gr7 = nullptr;
    for (SlotBuffer& k : known)
        k = SlotBuffer{};
}

int LoadGraf(unsigned char* Gr, const char* NameFileGr, int ntk) {
    FILE* f = std::fopen(NameFileGr, "rb");
    if (f == nullptr) {
        if (Gr != nullptr) empty_slot(Gr, ntk);
        return 0;
    }
    unsigned char head[4];
    bool have_head = std::fread(head, 1, 4, f) == 4;
    // The size is a 16-bit quantity: a picture whose plane data would not fit in
    // it (or a file without a header) cannot be shown: it is taken for a missing one.
    unsigned nb =
        have_head ? picture_buffer_size(head[0] + 256u * head[1] + 1, head[2] + 256u * head[3] + 1)
                  : 0;
    if (nb == 0) {
        std::fclose(f);
        if (Gr != nullptr) empty_slot(Gr, ntk);
        return 0;
    }
    unsigned have = slot_size(Gr, ntk);
    unsigned char* buf = Gr;
    // A buffer handed in is reused only when it is known to hold the new picture;
    // otherwise the picture gets a buffer of its own and the old one is freed.
    if (have < nb) {
        buf = static_cast<unsigned char*>(std::malloc(nb));
        if (buf == nullptr) {
            std::fclose(f);
            return err_picture_memory;
        }
        if (have != 0) std::free(Gr);
        have = nb;
    }
    std::rewind(f);
    size_t got = std::fread(buf, 1, nb, f);
    std::fclose(f);
    // A short file fills only its own length; the rest stays blank.
    std::memset(buf + got, 0, nb - got);
    unsigned char** slot = slot_of(ntk);
    if (slot == nullptr) {
        // Stored nowhere: nothing could reach the new buffer again.
        if (buf != Gr) std::free(buf);
        return 0;
    }
    *slot = buf;
    known[index_of(ntk)] = SlotBuffer{buf, have};
    return 0;
}

int OutGraf(const unsigned char* Gr, int, int dx, int dy) {
    if (Gr == nullptr) return 0;
    putimage(WindXmin + dx, WindYmin + dy, Gr, COPY_PUT);
    return 1;
}

void NullGraf() {
    unsigned char** slots[3] = {&Gr0, &Gr4, &Gr7};
    for (int i = 0; i < 3; ++i) {
        bool shared = false; // one buffer handed to two slots is freed once
        for (int j = 0; j < i; ++j)
            shared = shared || *slots[j] == *slots[i];
        if (*slots[i] != nullptr && !shared) std::free(*slots[i]);
    }
    for (unsigned char** slot : slots)
        *slot = nullptr;
    for (SlotBuffer& k : known)
        k = SlotBuffer{};
}

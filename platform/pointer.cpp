// Pointer events: see pointer.h. The queue of events a backend posted and the
// handler and probe the program installed.
#include "platform/pointer.h"

#include <deque>

#include "platform/input.h"

namespace {

PointerHandler handler = nullptr;
PointerProbe probe = nullptr;
PointerEvent current;
std::deque<PointerEvent> posted; // of the POINTER_MARK words in a backend's key queue

} // namespace

void set_pointer_handler(PointerHandler h) {
    handler = h;
}

void set_pointer_probe(PointerProbe p) {
    probe = p;
}

bool pointer_clickable(int x, int y) {
    return probe && probe(x, y);
}

const PointerEvent& pointer_event() {
    return current;
}

InputItem pointer_item(const PointerEvent& e) {
    InputItem it;
    it.kind = InputItem::Pointer;
    it.word = uint16_t(uint8_t(e.kind) | uint8_t(int8_t(e.clicks)) << 8);
    it.value = int32_t(uint32_t(e.x & 0xFFFF) | uint32_t(e.y & 0xFFFF) << 16);
    return it;
}

PointerEvent item_pointer(const InputItem& it) {
    PointerEvent e;
    e.kind = pointer_kind(it.word & 0xFF);
    e.clicks = int8_t(it.word >> 8);
    e.x = int16_t(uint32_t(it.value) & 0xFFFF);
    e.y = int16_t(uint32_t(it.value) >> 16);
    return e;
}

void platform_queue_pointer(const PointerEvent& e) {
    input_append(pointer_item(e), "");
}

bool pointer_post(const PointerEvent& e) {
    // Moves of a drag come faster than a reader takes them: only the latest counts.
    if (e.kind == pointer_kind::drag && !posted.empty() &&
        posted.back().kind == pointer_kind::drag) {
        posted.back() = e;
        return false;
    }
    posted.push_back(e);
    return true;
}

PointerEvent pointer_take() {
    if (posted.empty()) return PointerEvent{pointer_kind::release, -1, -1, 0};
    PointerEvent e = posted.front();
    posted.pop_front();
    return e;
}

void pointer_keys(const PointerEvent& e, std::vector<uint16_t>* keys) {
    current = e;
    if (handler) handler(e, keys);
}

void pointer_clear() {
    posted.clear();
    current = PointerEvent{};
}

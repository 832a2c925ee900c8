// Saving pictures in the stored-image layout: the screen rectangle read back with
// getimage, padded with zeros to the buffer size the loaders read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Buffer size of a w x h picture: 2 * ((w / 16 + 1) * 4 * h + 2), formed in 16 bits.
// 0 when the product does not fit (such a picture cannot be loaded).
unsigned picture_buffer_size(int w, int h);
// The w x h screen rectangle at the top-left corner, as stored-image bytes.
std::vector<uint8_t> grab_picture(int w, int h);
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes);

// Saving pictures in the stored-image layout: the screen rectangle read back with
// getimage, padded with zeros to the buffer size the loaders read (picture_buffer_size).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The w x h screen rectangle at the top-left corner, as stored-image bytes.
std::vector<uint8_t> grab_picture(int w, int h);
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes);

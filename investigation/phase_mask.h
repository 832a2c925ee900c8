// Pixels a tool draws over the phase window (the equation panel's overlays, the
// archive's overlays), kept so that taking them away paints the window's colour back
// where they were. Drawing is clipped to the window's drawn area.
#pragma once

#include <vector>

class phase_mask {
  public:
    void dot(int h, int v, int colour);                       // a pixel, kept
    void segment(int h0, int v0, int h1, int v1, int colour); // its ends included
    void bar(int h0, int v0, int h1, int v1, int colour);     // a filled box, kept
    void erase();  // every kept pixel in the window's colour, then forgotten
    void forget(); // the window was cleared: forgotten, nothing painted

  private:
    std::vector<unsigned char> kept_;
    bool used_ = false;
};

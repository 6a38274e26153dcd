#pragma once

namespace monozero {

// Told what printing is about to do to the grid, so that an account of the printed lines can
// read each line off the screen before a scroll or a clear takes it away.
class PrintObserver {
  public:
    // A glyph is about to be written at (row, column).
    virtual void glyphWriting(int row, int column) = 0;
    // A line end is about to leave the cursor's (row, column), before any scroll it causes.
    virtual void lineEnding(int row, int column) = 0;
    // Every cell is about to be blanked.
    virtual void screenClearing() = 0;

  protected:
    ~PrintObserver() = default;
};

}  // namespace monozero

#pragma once

namespace monozero {

// The numbers of the players who take part, in order: 1 up to `playerCount` in steps of 1, as a
// single-precision index tested against the count before every pass would give them, and never
// past the MAX_PLAYERS records of the table. 2.5 gives 1 and 2; anything below 1 gives none, and
// so does a count that is not a number. The count is read once, when the range is made, so a
// body that changes the count does not change how many passes there are. (A range of its own:
// the page's standard library has no std::views::iota.)
class PlayerNumbers {
  public:
    class Iterator {
      public:
        using value_type = int;
        using difference_type = int;

        Iterator() = default;
        explicit Iterator(int number) : number_(number) {}
        int operator*() const { return number_; }
        Iterator& operator++() {
            ++number_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++number_;
            return before;
        }
        bool operator==(const Iterator&) const = default;

      private:
        int number_ = 1;
    };

    explicit PlayerNumbers(float playerCount);

    Iterator begin() const { return Iterator(1); }
    Iterator end() const { return Iterator(last_ + 1); }

  private:
    int last_ = 0;
};

}  // namespace monozero

#ifndef ZANTO_RULES_INTERNAL_POSITIONAL_LAYOUT_H
#define ZANTO_RULES_INTERNAL_POSITIONAL_LAYOUT_H

#include "zanto/rules/internal/positional_reader.h"

#include <array>
#include <cstddef>
#include <string>

namespace zanto {

/// The order of the values of an old-format parameter message: the member of
/// `Owner` that each place fills. Built from a parameter table, in which each
/// row names its place (or -1 for none).
template <typename Owner, std::size_t PLACES> class PositionalLayout {
public:
  /// Makes `member` the value at `position`; a row without a place (-1) adds nothing.
  void place(int position, double Owner::*member) {
    if (isPlace(position)) {
      places_[position].real = member;
    }
  }
  void place(int position, int Owner::*member) {
    if (isPlace(position)) {
      places_[position].integer = member;
    }
  }
  void place(int position, bool Owner::*member) {
    if (isPlace(position)) {
      places_[position].flag = member;
    }
  }
  /// Text never travels by position.
  void place(int, std::string Owner::*) {}

  /// Reads the places in order. True only when every value was read and the
  /// text goes on behind the last one.
  bool read(Owner &owner, PositionalReader &reader) const {
    for (const Place &place : places_) {
      if (place.real) {
        reader.read(owner.*place.real);
      } else if (place.integer) {
        reader.read(owner.*place.integer);
      } else if (place.flag) {
        reader.readFlag(owner.*place.flag);
      }
    }
    return reader.good();
  }

private:
  struct Place {
    double Owner::*real = nullptr;
    int Owner::*integer = nullptr;
    bool Owner::*flag = nullptr;
  };

  static bool isPlace(int position) {
    return position >= 0 && static_cast<std::size_t>(position) < PLACES;
  }

  std::array<Place, PLACES> places_{};
};

/// How many of `positions` are places (not -1).
template <std::size_t N> constexpr std::size_t countPlaces(const int (&positions)[N]) {
  std::size_t count = 0;
  for (int position : positions) {
    count += position >= 0 ? 1 : 0;
  }
  return count;
}

/// Whether `positions` holds each place from 0 up to its count exactly once,
/// and -1 for every other row: a table whose places skip or repeat one would
/// read every later value into the wrong member.
template <std::size_t N> constexpr bool eachPlaceOnce(const int (&positions)[N]) {
  const std::size_t count = countPlaces(positions);
  for (std::size_t place = 0; place < count; ++place) {
    std::size_t seen = 0;
    for (int position : positions) {
      seen += position >= 0 && static_cast<std::size_t>(position) == place ? 1 : 0;
    }
    if (seen != 1) {
      return false;
    }
  }
  for (int position : positions) {
    if (position < -1) {
      return false;
    }
  }
  return true;
}

} // namespace zanto

#endif

#pragma once
// The toolkit takes menu ids below 32767 only; the program's command ids keep their numbers.
// Ids from 32768 on are shown to the toolkit 30000 lower (32771 as 2771, 57607 as 27607), and
// turned back on the way in.
namespace command_ids {

inline constexpr int kShift = 30000;

constexpr int ToToolkit(int id) {
    return id >= 32768 ? id - kShift : id;
}

constexpr int FromToolkit(int id) {
    return (id >= 2768 && id < 4999) || (id >= 27000 && id < 32768) ? id + kShift : id;
}

} // namespace command_ids

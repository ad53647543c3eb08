// The least work the discovery procedures could do, with no Qt widget and no rule.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Lists the game folder and every folder in it.
std::vector<std::string> ModFloor(const std::string &gameFolder);
// The least the map list's refresh must do: list "maps" of both folders and read
// the directories of their ten archives, keep each map's name (its text in one
// block, where it starts), and sort them ignoring case. Linear in the names but
// for the sort's log n. Gives how many maps it found.
std::size_t MapFloor(const std::string &gameFolder, const std::string &mod);

// The least work the discovery procedures could do: the same folder listings and
// archive directory reads into a plain vector, with no Qt widget and no rule.
#pragma once

#include <string>
#include <vector>

// Lists the game folder and every folder in it.
std::vector<std::string> ModFloor(const std::string &gameFolder);
// Lists "maps" of both folders and reads the directories of their ten archives.
std::vector<std::string> MapFloor(const std::string &gameFolder, const std::string &mod);

// The discovery folder still carries its own IsPlainFolderName, and the rule
// libraries are searched before the shared one, so a program that uses both
// GameDirFor and IsPlainFolderName links two definitions. This test program
// takes the shared rule here, ahead of them. Delete this file once discovery
// uses shared/FolderNames.h.
#include "shared/FolderNames.cpp"

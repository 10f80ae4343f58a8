/*
 * Runs runStoryc as a process on the standard streams.
 */
#include <iostream>

#include "storyc_cli.h"

int main(int argc, char** argv) {
    // Keeps argv[0], since runStoryc expects the program name first.
    std::vector<std::string> args(argv, argv + argc);
    return runStoryc(args, std::cout, std::cerr);
}

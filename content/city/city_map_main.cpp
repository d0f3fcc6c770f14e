// city_map FILE: writes the course map to FILE. city_map --check FILE: fails when FILE is not
// the map the course makes now, saying how to make it again.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "content/city/city_map.h"

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: city_map [--check] FILE\n");
        return 2;
    }
    const std::string path = argv[argc - 1];
    const std::string map = content::city::course_map_svg();
    if (check) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream have;
        have << in.rdbuf();
        if (in && have.str() == map) return 0;
        std::fprintf(stderr,
                     "%s is not the map the course makes now; make it again with\n"
                     "  cmake --build build/release --target city_map && "
                     "build/release/content/city_map %s\n",
                     path.c_str(), path.c_str());
        return 1;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << map;
    if (!out.flush()) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

#pragma once
// The course map in docs/city_course.svg, drawn from what the course lays: the streets and
// lines of the plan and every rule volume with its code, taken from the volumes themselves.
#include <string>

namespace content::city {

/// The map as an SVG document.
std::string course_map_svg();

}  // namespace content::city

#include "measured_controls.h"

#include <sstream>
#include <vector>

#include "support/menus.h"
#include "support/waiting.h"

namespace kestrove::e2e {

std::map<std::pair<std::string, int>, Measured> ReadControls(const driver::App& app) {
  std::map<std::pair<std::string, int>, Measured> controls;
  for (const std::string& line : driver::ReadInProgram(app, "control_reader")) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    if (fields.size() < 11) throw driver::DriverError("control_reader wrote an unreadable line: " + line);
    Measured m;
    m.window_class = fields[0];
    m.id = std::stoi(fields[1]);
    m.control_class = fields[2];
    m.rect = {std::stol(fields[3]), std::stol(fields[4]), std::stol(fields[5]), std::stol(fields[6])};
    m.text = {std::stol(fields[7]), std::stol(fields[8])};
    m.face = fields[9];
    m.font_height = std::stoi(fields[10]);
    m.caption = fields.size() > 11 ? fields[11] : "";
    controls[{m.window_class, m.id}] = m;
  }
  return controls;
}

}  // namespace kestrove::e2e

#pragma once

#include <string>
#include <string_view>

namespace arpg::script {

// The form of every AI diagnostic in the host log: "AI LOG [" body "]".
inline std::string aiLogLine(std::string_view body) {
  std::string line = "AI LOG [";
  line += body;
  line += ']';
  return line;
}

}  // namespace arpg::script

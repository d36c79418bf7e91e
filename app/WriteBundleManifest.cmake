# Writes the bundle manifest the start-up check compares the resources folder with
# (shell/ResourceCheck.h): a header holding one "<sha256>  <path>" line per checked file.
#   cmake -DRESOURCES=<folder> -DFILES=<paths relative to it, ;-separated> -DOUTPUT=<header>
#         -P WriteBundleManifest.cmake
set(lines "")
foreach(file IN LISTS FILES)
  if(file MATCHES "[\"\\\\]")
    message(FATAL_ERROR "A checked resource name may not hold a quote or a backslash: ${file}")
  endif()
  file(SHA256 "${RESOURCES}/${file}" sum)
  string(APPEND lines "    \"${sum}  ${file}\\n\"\n")
endforeach()
file(WRITE "${OUTPUT}"
"// Written by the build (app/WriteBundleManifest.cmake): the SHA-256 of each resources file
// the start-up check verifies, as sha256sum prints them.
#pragma once

namespace velmora {

inline constexpr const char kBundleManifest[] =
${lines}    \"\";

}  // namespace velmora
")

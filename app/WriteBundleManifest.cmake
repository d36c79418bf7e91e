# Writes the bundle manifest the start-up check compares the resources folder with
# (shell/ResourceCheck.h): a header holding one "<sha256>  <path>" line per file, as sha256sum
# prints them, and one "<size in bytes>  <path>" line per file.
#   cmake -DRESOURCES=<folder> -DFILES=<list of paths relative to it, one a line>
#         -DOUTPUT=<header> -P WriteBundleManifest.cmake
file(STRINGS "${FILES}" files)
set(sums "")
set(sizes "")
foreach(file IN LISTS files)
  if(file MATCHES "[\"\\\\]")
    message(FATAL_ERROR "A resource name may not hold a quote or a backslash: ${file}")
  endif()
  file(SHA256 "${RESOURCES}/${file}" sum)
  file(SIZE "${RESOURCES}/${file}" size)
  string(APPEND sums "    \"${sum}  ${file}\\n\"\n")
  string(APPEND sizes "    \"${size}  ${file}\\n\"\n")
endforeach()
file(WRITE "${OUTPUT}"
"// Written by the build (app/WriteBundleManifest.cmake): the size and SHA-256 of each file of
// the resources folder, which the start-up check verifies.
#pragma once
#include \"shell/ResourceCheck.h\"

namespace velmora {

// As sha256sum prints them.
inline constexpr const char kBundleSums[] =
${sums}    \"\";

inline constexpr const char kBundleSizes[] =
${sizes}    \"\";

inline constexpr ResourceCheck::Manifest kBundleManifest{kBundleSums, kBundleSizes};

}  // namespace velmora
")

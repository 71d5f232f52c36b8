# Lists the text ids ("tx13") that the game's code asks the text table for, as a C++
# initializer list, so that the table check can name an id the table lacks.
# Usage: cmake -DSOURCE_DIR=src -DOUT=file.inc -P game-text-ids.cmake
file(GLOB_RECURSE sources "${SOURCE_DIR}/*.cpp" "${SOURCE_DIR}/*.h")
set(ids "")
foreach(source ${sources})
  file(STRINGS "${source}" lines REGEX "\"tx[0-9]+\"")
  foreach(line ${lines})
    string(REGEX MATCHALL "\"tx[0-9]+\"" found "${line}")
    list(APPEND ids ${found})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES ids)
list(SORT ids COMPARE NATURAL)
list(JOIN ids ",\n" body)
file(WRITE "${OUT}.new" "// Written by scripts/game-text-ids.cmake: the text ids the code asks for.\n${body}\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")

# Read by cpack itself when it packs, after CPackConfig.cmake.
if(CPACK_GENERATOR STREQUAL "DEB")
    set(FILE_EXECUTABLE "${CMAKE_CURRENT_LIST_DIR}/file-raw.sh")
endif()

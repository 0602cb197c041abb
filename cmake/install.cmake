# cmake --install: the layer's libraries, their headers and the assets, with a package that a
# host finds by find_package(arpg_logic 1.0), the arpg command line and the licence. The host
# tells the layer where the assets are (runtime::AssetRoot); arpg_logic_ASSET_DIR names the
# installed folder.
include(CMakePackageConfigHelpers)

set(ARPG_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/arpg_logic)

list(TRANSFORM ARPG_LAYERS PREPEND arpg_ OUTPUT_VARIABLE ARPG_LAYER_TARGETS)
install(TARGETS ${ARPG_LAYER_TARGETS} EXPORT arpg_logic_targets)
install(DIRECTORY src/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/arpg_logic
        FILES_MATCHING PATTERN "*.hpp")
# A session's expected output serves only the tests of this tree.
install(DIRECTORY assets/ DESTINATION ${ARPG_INSTALL_ASSETDIR} PATTERN "*.expected" EXCLUDE)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(ARPG_CLI)
  install(TARGETS arpg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(EXPORT arpg_logic_targets NAMESPACE arpg:: FILE arpg_logicTargets.cmake
        DESTINATION ${ARPG_INSTALL_CMAKEDIR})

configure_package_config_file(cmake/arpg_logicConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/arpg_logicConfig.cmake
                              INSTALL_DESTINATION ${ARPG_INSTALL_CMAKEDIR}
                              PATH_VARS ARPG_INSTALL_ASSETDIR)
# A 1.x package serves a host that asks for 1.0 or any later 1.x; 2.0 would break it.
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/arpg_logicConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/arpg_logicConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/arpg_logicConfigVersion.cmake
        DESTINATION ${ARPG_INSTALL_CMAKEDIR})

# cmake --install: the layer's libraries, their headers and the assets, with a package that a
# host finds by find_package(arpg_logic). The host tells the layer where the assets are
# (runtime::AssetRoot); arpg_logic_ASSET_DIR names the installed folder.
include(CMakePackageConfigHelpers)

set(ARPG_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/arpg_logic)
set(ARPG_INSTALL_ASSETDIR ${CMAKE_INSTALL_DATADIR}/arpg_logic/assets)

list(TRANSFORM ARPG_LAYERS PREPEND arpg_ OUTPUT_VARIABLE ARPG_LAYER_TARGETS)
install(TARGETS ${ARPG_LAYER_TARGETS} EXPORT arpg_logic_targets)
install(DIRECTORY src/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/arpg_logic
        FILES_MATCHING PATTERN "*.hpp")
install(DIRECTORY assets/ DESTINATION ${ARPG_INSTALL_ASSETDIR})
install(EXPORT arpg_logic_targets NAMESPACE arpg:: FILE arpg_logicTargets.cmake
        DESTINATION ${ARPG_INSTALL_CMAKEDIR})

configure_package_config_file(cmake/arpg_logicConfig.cmake.in
                              ${CMAKE_CURRENT_BINARY_DIR}/arpg_logicConfig.cmake
                              INSTALL_DESTINATION ${ARPG_INSTALL_CMAKEDIR}
                              PATH_VARS ARPG_INSTALL_ASSETDIR)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/arpg_logicConfig.cmake
        DESTINATION ${ARPG_INSTALL_CMAKEDIR})

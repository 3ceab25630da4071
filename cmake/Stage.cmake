# The target 'stage': everything that ambirex_ship() named, installed into AMBIREX_STAGE_FOLDER.

get_property(shipped GLOBAL PROPERTY AMBIREX_SHIPPED)

add_custom_target(stage ALL
    COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${AMBIREX_STAGE_FOLDER} > /dev/null
    COMMENT "Staging"
    VERBATIM)
add_dependencies(stage ambirex_platform ${shipped})

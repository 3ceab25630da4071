# Copies the drawing SOURCE to OUTPUT with each xi:include replaced by the file that it names, because JUCE's SVG
# reader follows none.

cmake_path(GET SOURCE PARENT_PATH folder)
file(READ ${SOURCE} drawing)

while(drawing MATCHES "<xi:include href=\"([^\"]+)\"/>")
    set(element "${CMAKE_MATCH_0}")
    file(READ ${folder}/${CMAKE_MATCH_1} included)
    string(REPLACE "${element}" "${included}" drawing "${drawing}")
endwhile()

file(WRITE ${OUTPUT} "${drawing}")

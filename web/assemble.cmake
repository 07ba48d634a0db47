# cmake -DTEMPLATE=... -DSTYLE=... -DSTRUCTURES=... -DSCRIPT=... -DOUTPUT=... -P assemble.cmake
# Puts the page together as one file: a page opened from the file system may
# load no module script and fetch nothing, so the style, the compiled modules
# (their WebAssembly already inside the script) and the page's bundled scripts
# are written into it.
cmake_minimum_required(VERSION 3.25)
file(READ ${TEMPLATE} page)
file(READ ${STYLE} style)
file(READ ${STRUCTURES} structures)
file(READ ${SCRIPT} script)
foreach(part IN ITEMS structures script)
    string(FIND "${${part}}" "</script" closing)
    if(NOT closing EQUAL -1)
        message(FATAL_ERROR "${part} holds </script and cannot be written into the page")
    endif()
endforeach()
string(REPLACE "/*@STYLE@*/" "${style}" page "${page}")
string(REPLACE "/*@STRUCTURES@*/" "${structures}" page "${page}")
string(REPLACE "/*@SCRIPT@*/" "${script}" page "${page}")
file(WRITE ${OUTPUT} "${page}")

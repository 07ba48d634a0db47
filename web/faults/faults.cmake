# The modules with a planted fault, from the table faults.json. Each fault is
# its module's source copied by the build with one line replaced
# (apply_fault.cmake), so a fault follows the source as it is today and fails
# the build when its line is gone. Every variant of a structure, and its
# source as written (variant 0), is compiled into one binary: in its own
# translation unit, its public functions renamed (AVL_Insert becomes
# AVL_Insert_fault2) by definitions on the command line, which rename the
# header's declarations and the source's definitions alike and leave the
# records alone. calls.cpp then defines the functions under their own names,
# each calling the variant chosen for its structure (choice.h).

set(web_faults_table ${CMAKE_CURRENT_LIST_DIR}/faults.json)
set(web_faults_script ${CMAKE_CURRENT_LIST_DIR}/apply_fault.cmake)

# Each structure of the table: its module's source, its namespace and its
# public functions, those that calls.cpp defines.
set(web_faults_avl avl/avl.cpp avl
    AVL_Create AVL_Insert AVL_Delete AVL_Retrieve AVL_Traverse printTree AVL_Destroy)
set(web_faults_bst bst/bst.cpp bst
    BST_Create BST_Insert BST_Delete BST_Retrieve BST_SmallestNode BST_LargestNode BST_Traverse
    printTree BST_Destroy _insert _delete _retrieve)
set(web_faults_heap heap/max_heap.cpp max_heap
    heapCreate heapDestroy heapPrint heapInsert heapDelete)
set(web_faults_list_calls
    createList listCount emptyList addNode removeNode searchList printList destroyList)
set(web_faults_numbers numbers/number_list.cpp number_list ${web_faults_list_calls})
set(web_faults_words words/word_list.cpp word_list ${web_faults_list_calls})
set(web_faults_biwords words/bi_word_list.cpp bi_word_list ${web_faults_list_calls} printListR)
set(web_faults_kinds avl bst heap numbers words biwords)

# The number of faults of each structure in the table, as
# web_faults_count_<kind>, and the examples for the tests.
file(READ ${web_faults_table} web_faults_json)
string(JSON web_faults_rows LENGTH "${web_faults_json}" faults)
math(EXPR web_faults_last "${web_faults_rows} - 1")
foreach(kind IN LISTS web_faults_kinds)
    set(web_faults_count_${kind} 0)
endforeach()
set(web_faults_cases "")
foreach(row RANGE ${web_faults_last})
    string(JSON kind GET "${web_faults_json}" faults ${row} kind)
    string(JSON example GET "${web_faults_json}" faults ${row} example)
    if(NOT DEFINED web_faults_count_${kind})
        message(FATAL_ERROR "Row ${row} of ${web_faults_table} names no structure: ${kind}")
    endif()
    math(EXPR web_faults_count_${kind} "${web_faults_count_${kind}} + 1")
    string(APPEND web_faults_cases
        "    {\"${kind}\", ${web_faults_count_${kind}}, \"${example}\"},\n")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${web_faults_table})

# web_add_fault_variants(TARGET): compiles every variant of every structure
# into TARGET, with web_fault_variants.h, which declares them and lists each
# function's variants for calls.cpp, and web_fault_cases.h, each fault's
# structure, number and example, for the tests.
function(web_add_fault_variants target)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/faults)
    set(header "// Written by the build from web/faults/faults.json: each module's\n")
    string(APPEND header "// variants, variant 0 the source as written, and for each public\n")
    string(APPEND header "// function the table of its variants, in order.\n#pragma once\n\n")
    foreach(kind IN LISTS web_faults_kinds)
        set(module ${web_faults_${kind}})
        list(POP_FRONT module source space)
        string(APPEND header "#include \"${source}\"\n")
    endforeach()
    string(REPLACE ".cpp\"" ".h\"" header "${header}")
    string(APPEND header "\nnamespace faults {\n\n// The variants of each structure, in the order of kinds::Kind.\n")
    string(APPEND header "constexpr int kVariants[] = {")
    foreach(kind IN LISTS web_faults_kinds)
        math(EXPR variants "${web_faults_count_${kind}} + 1")
        string(APPEND header "${variants}, ")
    endforeach()
    string(APPEND header "};\n\n}  // namespace faults\n")
    foreach(kind IN LISTS web_faults_kinds)
        set(module ${web_faults_${kind}})
        list(POP_FRONT module source space)
        string(APPEND header "\nnamespace ${space} {\n")
        set(renames "")
        foreach(variant RANGE ${web_faults_count_${kind}})
            set(copy ${out}/${kind}_fault${variant}.cpp)
            add_custom_command(OUTPUT ${copy}
                COMMAND ${CMAKE_COMMAND} -DTABLE=${web_faults_table} -DROOT=${PROJECT_SOURCE_DIR}
                    -DSOURCE=${source} -DKIND=${kind} -DNUMBER=${variant} -DOUTPUT=${copy}
                    -P ${web_faults_script}
                DEPENDS ${web_faults_table} ${web_faults_script} ${PROJECT_SOURCE_DIR}/${source}
                COMMENT "Planting fault ${variant} of ${kind} in a copy of ${source}"
                VERBATIM)
            set(definitions "")
            foreach(function IN LISTS module)
                list(APPEND definitions ${function}=${function}_fault${variant})
            endforeach()
            set_source_files_properties(${copy} PROPERTIES COMPILE_DEFINITIONS "${definitions}")
            target_sources(${target} PRIVATE ${copy})
        endforeach()
        foreach(function IN LISTS module)
            set(names "")
            foreach(variant RANGE ${web_faults_count_${kind}})
                string(APPEND header "decltype(${function}) ${function}_fault${variant};\n")
                string(APPEND names "&${function}_fault${variant}, ")
            endforeach()
            string(APPEND header
                "constexpr decltype(&${function}) ${function}_variants[] = {${names}};\n")
        endforeach()
        string(APPEND header "\n}  // namespace ${space}\n")
    endforeach()
    file(CONFIGURE OUTPUT ${out}/web_fault_variants.h CONTENT "${header}" @ONLY)
    file(CONFIGURE OUTPUT ${out}/web_fault_cases.h CONTENT
        "// Written by the build from web/faults/faults.json: each planted fault's\n// structure, number and example link.\n#pragma once\n\nnamespace fault_cases {\n\nstruct Case {\n    const char* kind;\n    int number;\n    const char* example;\n};\n\nconstexpr Case kCases[] = {\n${web_faults_cases}};\n\n}  // namespace fault_cases\n"
        @ONLY)
    target_include_directories(${target} PRIVATE ${out} ${PROJECT_SOURCE_DIR})
endfunction()

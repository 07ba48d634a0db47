# cmake -DTABLE=faults.json -DROOT=DIR -DSOURCE=avl/avl.cpp -DKIND=avl -DNUMBER=N
#       -DOUTPUT=FILE -P apply_fault.cmake
# Writes to OUTPUT the module source SOURCE (under ROOT) with the N-th fault
# of KIND in TABLE planted: its line, which must stand in the source exactly
# once, replaced by the fault's. N = 0 writes the source as it is. The build
# stops here, naming the fault, when a line was edited since the table was
# written: the table is then to be brought up to date with the source.
#
# cmake -DTABLE=faults.json -DROOT=DIR -DCHECK=ON -P apply_fault.cmake
# Checks every row of TABLE instead, writing nothing: each names a structure
# and a file that exist, says what it breaks, and its line stands in its file
# exactly once and differs from its replacement.
cmake_minimum_required(VERSION 3.25)

set(kinds avl bst heap numbers words biwords)

# The text of ROW's field NAME in `out`.
function(fault_field out row name)
    string(JSON value GET "${table}" faults ${row} ${name})
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# Fails unless the row's line stands in `text` exactly once; sets `at` to
# where it starts, the newline before it included.
function(find_line row text)
    fault_field(line ${row} line)
    fault_field(file ${row} file)
    fault_field(kind ${row} kind)
    string(FIND "\n${text}" "\n${line}\n" first)
    string(FIND "\n${text}" "\n${line}\n" last REVERSE)
    if(first EQUAL -1)
        message(FATAL_ERROR "A planted fault of ${kind} (row ${row} of ${TABLE}) no longer "
            "applies: ${file} has no line\n${line}\nThe source changed since the table was "
            "written: bring the row's line up to date, or choose another fault.")
    endif()
    if(NOT first EQUAL last)
        message(FATAL_ERROR "A planted fault of ${kind} (row ${row} of ${TABLE}) is ambiguous: "
            "${file} has the line\n${line}\nmore than once.")
    endif()
    set(at ${first} PARENT_SCOPE)
endfunction()

file(READ ${TABLE} table)
string(JSON rows LENGTH "${table}" faults)
math(EXPR last_row "${rows} - 1")

if(CHECK)
    foreach(row RANGE ${last_row})
        foreach(name kind file line invariant checker hint example)
            fault_field(value ${row} ${name})
            if(value STREQUAL "")
                message(FATAL_ERROR "Row ${row} of ${TABLE} has no ${name}.")
            endif()
        endforeach()
        fault_field(kind ${row} kind)
        fault_field(file ${row} file)
        fault_field(line ${row} line)
        fault_field(replacement ${row} replacement)
        fault_field(example ${row} example)
        if(NOT kind IN_LIST kinds)
            message(FATAL_ERROR "Row ${row} of ${TABLE} names no structure the page holds: ${kind}")
        endif()
        if(NOT example MATCHES "^${kind}:")
            message(FATAL_ERROR "Row ${row} of ${TABLE}: its example is not a link of ${kind}.")
        endif()
        if(line STREQUAL replacement)
            message(FATAL_ERROR "Row ${row} of ${TABLE} replaces its line by itself.")
        endif()
        if(NOT EXISTS ${ROOT}/${file})
            message(FATAL_ERROR "Row ${row} of ${TABLE} names a file that is not there: ${file}")
        endif()
        file(READ ${ROOT}/${file} text)
        find_line(${row} "${text}")
    endforeach()
    message(STATUS "${rows} planted faults, each applying to today's source once")
    return()
endif()

file(READ ${ROOT}/${SOURCE} text)
if(NUMBER GREATER 0)
    # The NUMBER-th row of KIND, in the table's order.
    set(seen 0)
    set(found -1)
    foreach(row RANGE ${last_row})
        fault_field(kind ${row} kind)
        if(kind STREQUAL KIND)
            math(EXPR seen "${seen} + 1")
            if(seen EQUAL NUMBER)
                set(found ${row})
                break()
            endif()
        endif()
    endforeach()
    if(found EQUAL -1)
        message(FATAL_ERROR "${TABLE} has no fault ${NUMBER} of ${KIND}.")
    endif()
    fault_field(file ${found} file)
    if(NOT file STREQUAL SOURCE)
        message(FATAL_ERROR "Fault ${NUMBER} of ${KIND} is in ${file}, not in its module ${SOURCE}.")
    endif()
    find_line(${found} "${text}")
    fault_field(line ${found} line)
    fault_field(replacement ${found} replacement)
    string(LENGTH "${line}" length)
    # `at` counts the newline put before the text, which stands for the
    # newline before the line: the line starts at `at` in the text itself.
    string(SUBSTRING "${text}" 0 ${at} before)
    math(EXPR after_at "${at} + ${length}")
    string(SUBSTRING "${text}" ${after_at} -1 after)
    set(text "${before}${replacement}${after}")
endif()
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)

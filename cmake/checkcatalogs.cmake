# Checks the translation catalogs with gettext's own tools:
# cmake -DPO_DIR=<dir> -DMSGFMT=<msgfmt> -DMSGCMP=<msgcmp> -P checkcatalogs.cmake
#
# - the template <dir>/orven.pot and every <language>.po parse, the catalogs with msgfmt --check
#   (header, format strings, duplicates);
# - every language of LINGUAS has its catalog and every catalog is named in LINGUAS;
# - every catalog translates every msgid of the template (no empty or fuzzy msgstr) and holds
#   no msgid that the template lacks, so that all languages have the same texts.
cmake_minimum_required(VERSION 3.25)

if(NOT MSGFMT OR NOT MSGCMP OR NOT EXISTS "${MSGFMT}" OR NOT EXISTS "${MSGCMP}")
    message(FATAL_ERROR "msgfmt and msgcmp are needed: install gettext (scripts/bootstrap)")
endif()
# The statistics below are read in English.
set(ENV{LC_ALL} C)
set(template ${PO_DIR}/orven.pot)

function(check_run what)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(SEND_ERROR "${what}:\n${output}")
    endif()
    set(check_output "${output}" PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/linguas.cmake)
read_linguas(${PO_DIR} languages)

file(GLOB catalogs RELATIVE ${PO_DIR} ${PO_DIR}/*.po)
foreach(catalog IN LISTS catalogs)
    string(REGEX REPLACE "\\.po$" "" language "${catalog}")
    if(NOT language IN_LIST languages)
        message(SEND_ERROR "${catalog} is not named in LINGUAS")
    endif()
endforeach()

check_run("the template does not parse" ${MSGFMT} -o /dev/null ${template})
foreach(language IN LISTS languages)
    set(catalog ${PO_DIR}/${language}.po)
    if(NOT EXISTS ${catalog})
        message(SEND_ERROR "LINGUAS names ${language}, but ${language}.po is missing")
        continue()
    endif()
    check_run("${language}.po does not pass msgfmt --check"
              ${MSGFMT} --check --statistics -o /dev/null ${catalog})
    if(check_output MATCHES "fuzzy|untranslated")
        message(SEND_ERROR "${language}.po is not complete: ${check_output}")
    endif()
    check_run("${language}.po lacks a translation of the template's msgids"
              ${MSGCMP} ${catalog} ${template})
    check_run("${language}.po holds msgids that the template lacks"
              ${MSGCMP} --use-untranslated ${template} ${catalog})
endforeach()

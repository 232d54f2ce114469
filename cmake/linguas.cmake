# The languages a catalog folder's LINGUAS names, in its order ('#' starts a comment), for the
# scripts that read the catalogs.
function(read_linguas dir out)
    file(STRINGS ${dir}/LINGUAS linguas_lines)
    set(languages)
    foreach(line IN LISTS linguas_lines)
        string(REGEX REPLACE "#.*" "" line "${line}")
        string(REGEX MATCHALL "[^ \t]+" words "${line}")
        list(APPEND languages ${words})
    endforeach()
    set(${out} ${languages} PARENT_SCOPE)
endfunction()

# Recompresses the staged picture sheets with zopflipng: the same pixels,
# about a quarter fewer bytes than zlib's best, and the sheets are most of
# the content a phone downloads. Slow (seconds a sheet), so it runs only
# when the content is staged again.
#   cmake -DZOPFLIPNG=<program> -DSHEETS=<folder> -P RecompressPictures.cmake
file(GLOB sheets ${SHEETS}/*.png)
foreach(sheet IN LISTS sheets)
  execute_process(COMMAND ${ZOPFLIPNG} -y ${sheet} ${sheet}
                  RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR "zopflipng could not recompress ${sheet}")
  endif()
endforeach()

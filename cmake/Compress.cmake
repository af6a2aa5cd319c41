# Compresses a text as a Debian package installs it: through FILTER first where one is given
# (scdoc for a manual page), then gzip at its best with no name or time inside, so that the
# same text always gives the same bytes.
# DATE (seconds since 1970) is the date the filter may write into its output.
# cmake -DINPUT=FILE -DOUTPUT=FILE.gz -DGZIP=gzip [-DFILTER=PROGRAM] [-DDATE=SECONDS] -P Compress.cmake
if(DATE)
    set(ENV{SOURCE_DATE_EPOCH} ${DATE})
endif()
if(FILTER)
    execute_process(COMMAND ${FILTER} COMMAND ${GZIP} -9n
                    INPUT_FILE ${INPUT} OUTPUT_FILE ${OUTPUT}.new
                    RESULTS_VARIABLE statuses)
else()
    execute_process(COMMAND ${GZIP} -9n INPUT_FILE ${INPUT} OUTPUT_FILE ${OUTPUT}.new
                    RESULTS_VARIABLE statuses)
endif()
foreach(status IN LISTS statuses)
    if(NOT status EQUAL 0)
        file(REMOVE ${OUTPUT}.new)
        message(FATAL_ERROR "Cannot make ${OUTPUT} from ${INPUT}: ${statuses}")
    endif()
endforeach()
file(RENAME ${OUTPUT}.new ${OUTPUT})

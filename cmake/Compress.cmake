# Compresses a text as a Debian package installs it: through FILTER first where one is given
# (scdoc for a manual page), then gzip at its best with no name or time inside, so that the
# same text always gives the same bytes.
# DATE (seconds since 1970) is the date the filter may write into its output.
# NOHYPHENATION turns hyphenation off in a manual page from its title on: groff breaks words
# by English rules, which a page in another language does not follow.
# cmake -DINPUT=FILE -DOUTPUT=FILE.gz -DGZIP=gzip [-DFILTER=PROGRAM] [-DDATE=SECONDS] [-DNOHYPHENATION=ON]
#       -P Compress.cmake
if(DATE)
    set(ENV{SOURCE_DATE_EPOCH} ${DATE})
endif()
set(statuses 0)
set(text ${INPUT})
if(FILTER)
    set(text ${OUTPUT}.text)
    execute_process(COMMAND ${FILTER} INPUT_FILE ${INPUT} OUTPUT_FILE ${text} RESULT_VARIABLE statuses)
    if(NOHYPHENATION AND statuses EQUAL 0)
        file(READ ${text} page)
        string(REGEX REPLACE "(\n\\.TH [^\n]*\n)" "\\1.hy 0\n" page "${page}")
        file(WRITE ${text} "${page}")
    endif()
endif()
if(statuses EQUAL 0)
    execute_process(COMMAND ${GZIP} -9n INPUT_FILE ${text} OUTPUT_FILE ${OUTPUT}.new RESULT_VARIABLE statuses)
endif()
if(FILTER)
    file(REMOVE ${text})
endif()
if(NOT statuses EQUAL 0)
    file(REMOVE ${OUTPUT}.new)
    message(FATAL_ERROR "Cannot make ${OUTPUT} from ${INPUT}: ${statuses}")
endif()
file(RENAME ${OUTPUT}.new ${OUTPUT})

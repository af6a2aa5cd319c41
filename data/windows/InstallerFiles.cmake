# cmake -DSTAGE=DIR -DOUTPUT=FILE -P InstallerFiles.cmake: writes the uninstaller's part of the
# installer, removing each file and folder the installer puts down (from the folder STAGE)
# and nothing else, so a player's own files in the game's folder stay.
file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE ${STAGE} ${STAGE}/*)
list(REMOVE_ITEM folders ${files})
# The deepest folders first, so each is empty when it is removed.
list(SORT folders ORDER DESCENDING)
set(text "")
foreach(file IN LISTS files)
    string(REPLACE "/" "\\" file "${file}")
    string(APPEND text "Delete \"$INSTDIR\\${file}\"\n")
endforeach()
foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" folder "${folder}")
    string(APPEND text "RMDir \"$INSTDIR\\${folder}\"\n")
endforeach()
file(WRITE ${OUTPUT} "${text}")

# Writes the page's service worker: the list of the page's files, and a cache name made from
# their contents, so that every build that changes a file gets a cache of its own.
#   cmake -DTEMPLATE=service-worker.js -DOUTPUT=... -DPAGE_DIR=... -DFILES=a,b,c -P this
string(REPLACE "," ";" FILES "${FILES}")
set(version_text "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(SHA256 ${PAGE_DIR}/${file} digest)
  string(APPEND version_text "${file} ${digest}\n")
  list(APPEND quoted "'${file}'")
endforeach()
string(SHA256 version "${version_text}")
string(SUBSTRING "${version}" 0 16 MONOZERO_PAGE_VERSION)
list(JOIN quoted ", " MONOZERO_PAGE_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)

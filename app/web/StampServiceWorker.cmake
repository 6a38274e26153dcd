# Writes the page's service worker: each of the page's files with the SHA-256 of its contents,
# and a cache name made from those and from the worker itself, so that every build that changes
# a file (or the worker) gets a cache of its own, and one that changes nothing writes the same
# worker again, which the browser then leaves installed as it is.
#   cmake -DTEMPLATE=service-worker.js -DOUTPUT=... -DPAGE_DIR=... -DFILES=a,b,c -P this
string(REPLACE "," ";" FILES "${FILES}")
file(SHA256 ${TEMPLATE} template_digest)
set(version_text "service-worker.js ${template_digest}\n")
set(entries "")
foreach(file IN LISTS FILES)
  file(SHA256 ${PAGE_DIR}/${file} digest)
  string(APPEND version_text "${file} ${digest}\n")
  list(APPEND entries "  '${file}': '${digest}',")
endforeach()
string(SHA256 version "${version_text}")
string(SUBSTRING "${version}" 0 16 MONOZERO_PAGE_VERSION)
list(JOIN entries "\n" MONOZERO_PAGE_FILE_DIGESTS)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)

# Read by cpack before it packs: its archives take their times from
# SOURCE_DATE_EPOCH, which is the build's moment unless the environment
# names another.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
	set(ENV{SOURCE_DATE_EPOCH} ${CPACK_SUFIXADA_EPOCA})
endif()

# The fuzz targets and the dictionary each one uses; sourced by the fuzz scripts.
fuzz_targets=(avg mde metadata_line stn text stc ars wcc roundtrip)
fuzz_dict() {
  case "$1" in
    avg | roundtrip) echo avg.dict ;;
    mde | metadata_line) echo metadata.dict ;;
    stn) echo stn.dict ;;
    text) echo text.dict ;;
    stc | ars | wcc) echo tables.dict ;;
    *) echo "unknown fuzz target: $1" >&2; return 2 ;;
  esac
}

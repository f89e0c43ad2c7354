#!/usr/bin/env bash
# Each folder of the product includes only from itself and the folders before it in this
# list; tests and benchmarks may include from any. Prints every include that points up.
set -u
layers=(platform files replace resources dialogs app)
status=0
for ((i = 0; i < ${#layers[@]}; i++)); do
  allowed=" ${layers[*]:0:i+1} "
  while IFS=: read -r file line include; do
    target=${include#*\"}
    target=${target%%/*}
    case "$allowed" in
      *" $target "*) ;;
      *)
        echo "$file:$line: ${layers[i]}/ includes from $target/, a folder above it"
        status=1
        ;;
    esac
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+/' "${layers[i]}" \
    --include='*.cpp' --include='*.h' --include='*.rc')
done
[ $status -eq 0 ] && echo "every include of ${layers[*]} points down"
exit $status

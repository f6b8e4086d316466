// What the engine sets for every draw and view; material properties are the uniforms named "_...".
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPosition;
// x: seconds since start (unscaled), y: frame count
uniform vec4 uTime;
// Size of the target drawn into: width, height, 1 / width, 1 / height.
uniform vec4 uScreenParams;

-- Whether a model of type `tipo` is shown in a context: filter 0 is the visits' (GV), 1 the economic management's
-- (GI), 2 any other, which shows everything. The settings can keep medical models out of GI and administrative
-- ones (type 2) out of GV.
create procedure cuestionario_visible (tipo integer, filtro integer)
returns (visible smallint)
as
declare variable medicos_fuera_gi varchar(1);
declare variable admin_fuera_gv varchar(1);
begin
    select first 1 coalesce(lopd_ver_cuemed_en_gi, '0'), coalesce(lopd_ver_cueadm_en_gv, '0')
    from parametres where terminal = 1
    into medicos_fuera_gi, admin_fuera_gv;
    tipo = coalesce(tipo, 0);
    visible = 1;
    if (filtro = 1 and medicos_fuera_gi = '1' and tipo <> 2) then
        visible = 0;
    if (filtro = 0 and admin_fuera_gv = '1' and tipo = 2) then
        visible = 0;
    suspend;
end;

-- The models that can be filled in, for the chooser: folders (PADRE -100000, negative keys) by type, and for type 1
-- by speciality, each with its models under it. CUETIPODOCUMENTO is the picture: 0 a folder, 1 + the model's type.
-- The user is part of the call for the callers' sake; models carry no rights of their own.
create procedure dame_zezozudadaruz_base (usuario integer, filtro integer)
returns (padre integer, id_cuestionari integer, cuetipodocumento integer, cuetitulo varchar(80))
as
declare variable carpeta integer;
declare variable titulo_carpeta varchar(80);
declare variable modelo integer;
declare variable tipo integer;
declare variable titulo varchar(80);
declare variable anterior integer = 0;
begin
    for select iif(coalesce(c.tipo, 0) = 1, -1000 - c.modregistre, -1 - coalesce(c.tipo, 0)),
               left(case coalesce(c.tipo, 0)
                        when 1 then traduccion('CUESTIONARIOS_ESPECIALIDAD') || ' - ' || coalesce(m.modnom, '')
                        when 2 then traduccion('CUESTIONARIOS_ADMINISTRACION')
                        else traduccion('CUESTIONARIOS_GENERAL') end, 80),
               c.id_cuestionari, coalesce(c.tipo, 0), left(coalesce(c.descripcion, ''), 80)
        from cs_cuestionaris c
        left join moduls m on m.modregistre = c.modregistre
        where (select visible from cuestionario_visible(c.tipo, :filtro)) = 1
        order by 1 desc, 5
        into carpeta, titulo_carpeta, modelo, tipo, titulo
    do
    begin
        if (carpeta <> anterior) then
        begin
            padre = -100000;
            id_cuestionari = carpeta;
            cuetipodocumento = 0;
            cuetitulo = titulo_carpeta;
            anterior = carpeta;
            suspend;
        end
        padre = carpeta;
        id_cuestionari = modelo;
        cuetipodocumento = 1 + tipo;
        cuetitulo = titulo;
        suspend;
    end
end;

-- A patient's filled questionnaires: one group row (PADRE -10, ID the model) per model, titled by its latest
-- instance's own description so that deleted models still show, and under it one row per instance, newest first.
-- Instance rows have IDs above every model number, so that no PADRE can meet one. CUETIPO is the picture: the
-- model's type for a group, 3 for an instance, 4 for one sent to be signed. The origin is the host's code: "GV"
-- and "GI" follow the settings, anything else (0 among them) lists everything.
create procedure dame_zezozudadaruz_paciente (pacregistre integer, usrregistre integer, origen varchar(10))
returns (padre integer, cuetipo integer, cuetitulo varchar(80), id bigint, fecha timestamp, id_encuesta integer,
         id_cuestionari integer, descripcion varchar(250))
as
declare variable filtro integer;
declare variable modelo integer;
declare variable tipo integer;
declare variable firmado integer;
declare variable n integer = 0;
begin
    filtro = case trim(coalesce(origen, '')) when 'GV' then 0 when 'GI' then 1 else 2 end;
    for select g.id_cuestionari, g.tipo,
               (select first 1 d.descripcion from cs_encuestas d
                where d.pacregistre = :pacregistre and d.id_cuestionari = g.id_cuestionari
                order by d.id_encuesta + 0 desc) as titulo
        -- grouped and ordered by sorting the patient's few: walking an index in order would read everybody's
        from (select e.id_cuestionari + 0 as id_cuestionari, max(coalesce(c.tipo, 0)) as tipo
              from cs_encuestas e
              left join cs_cuestionaris c on c.id_cuestionari = e.id_cuestionari
              where e.pacregistre = :pacregistre
              group by 1) g
        order by 3, 1
        into modelo, tipo, descripcion
    do
    begin
        if ((select visible from cuestionario_visible(:tipo, :filtro)) = 1) then
        begin
            padre = -10;
            cuetipo = tipo;
            cuetitulo = left(coalesce(descripcion, ''), 80);
            id = modelo;
            fecha = null;
            id_encuesta = 0;
            id_cuestionari = modelo;
            suspend;
            for select e.fecha, e.id_encuesta, e.descripcion, coalesce(e.sdoregistre, 0)
                from cs_encuestas e
                where e.pacregistre = :pacregistre and e.id_cuestionari = :modelo
                order by e.fecha desc nulls last, e.id_encuesta desc
                into fecha, id_encuesta, descripcion, firmado
            do
            begin
                n = n + 1;
                padre = modelo;
                cuetipo = iif(firmado > 0, 4, 3);
                id = 1000000000 + n;
                cuetitulo = iif(fecha is null, '#' || id_encuesta,
                                lpad(extract(day from fecha), 2, '0') || '/' || lpad(extract(month from fecha), 2, '0')
                                || '/' || extract(year from fecha) || ' ' || lpad(extract(hour from fecha), 2, '0')
                                || ':' || lpad(extract(minute from fecha), 2, '0'));
                suspend;
            end
        end
    end
end;

execute procedure traduccion_alta('CUESTIONARIOS_ESPECIALIDAD', 'Especialidad', 'Especialitat');
execute procedure traduccion_alta('CUESTIONARIOS_ADMINISTRACION', 'Administración', 'Administració');
execute procedure traduccion_alta('CUESTIONARIOS_GENERAL', 'Ámbito general', 'Àmbit general');
